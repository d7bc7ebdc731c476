// The web transfer, a module of its own: the network libraries it needs
// (and the Kerberos and proxy libraries they bring) are loaded when the game
// first fetches a page, not at its start. Platform/Http.cpp loads it.

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStringDecoder>
#include <QTimer>
#include <optional>

namespace {

// A page without a declared charset is UTF-8 when it decodes as such, else
// the Windows code page the maker's pages were written in.
QString Decodage(const QByteArray& octets, const QByteArray& charset) {
    if (!charset.isEmpty()) {
        QStringDecoder d(charset.constData());
        if (d.isValid()) return d.decode(octets);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString s = utf8.decode(octets);
    if (!utf8.hasError()) return s;
    QStringDecoder ansi("windows-1252");
    return ansi.decode(octets);
}

QByteArray Charset(const QByteArray& typeContenu) {
    for (QByteArray partie : typeContenu.split(';')) {
        partie = partie.trimmed();
        if (partie.toLower().startsWith("charset=")) {
            QByteArray c = partie.mid(8).trimmed();
            if (c.size() >= 2 && c.startsWith('"') && c.endsWith('"')) c = c.mid(1, c.size() - 2);
            return c;
        }
    }
    return {};
}

bool TypeTexte(const QByteArray& typeContenu) {
    if (typeContenu.isEmpty()) return true;
    const QByteArray t = typeContenu.split(';').first().trimmed().toLower();
    return t.startsWith("text/") || t.endsWith("+xml") || t == "application/xhtml+xml" ||
           t == "application/xml";
}

std::optional<QString> Obtenir(const QString& url, int limite, int delaiMs) {
    QNetworkAccessManager acces;
    QNetworkRequest requete{QUrl(url)};
    requete.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    requete.setMaximumRedirectsAllowed(5);
    QNetworkReply* reponse = acces.get(requete);
    reponse->setReadBufferSize(64 * 1024);

    QByteArray octets;
    QByteArray charset;
    // Characters read so far, counted as the page will be decoded.
    std::optional<QStringDecoder> compteur;
    qsizetype caracteres = 0;
    bool entete = false;
    bool echec = false;
    bool coupe = false;
    bool expire = false;

    QEventLoop attente;
    QTimer delai;
    delai.setSingleShot(true);
    delai.setTimerType(Qt::PreciseTimer);
    auto arret = [&] {
        reponse->disconnect(&attente);
        attente.quit(); // the transfer ends when the reply is deleted
    };
    auto lectureEntete = [&] {
        if (entete) return;
        const QVariant statut = reponse->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!statut.isValid()) return;
        const int code = statut.toInt();
        if (code >= 300 && code < 400) return; // followed by the manager
        entete = true;
        const QByteArray type = reponse->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        if (code < 200 || code >= 300 || !TypeTexte(type)) {
            echec = true;
            arret();
            return;
        }
        charset = Charset(type);
        if (!charset.isEmpty()) compteur.emplace(charset.constData());
        if (!compteur || !compteur->isValid()) compteur.emplace(QStringDecoder::Utf8);
    };
    auto lecture = [&] {
        lectureEntete();
        if (echec || coupe || !entete) return;
        while (reponse->bytesAvailable() > 0) {
            const QByteArray morceau = reponse->read(16 * 1024);
            if (morceau.contains('\0')) { // not a text
                echec = true;
                arret();
                return;
            }
            octets += morceau;
            caracteres += QString(compteur->decode(morceau)).size();
            // An undeclared page that is not UTF-8 has one character per byte.
            const qsizetype lus =
                charset.isEmpty() && compteur->hasError() ? octets.size() : caracteres;
            if (lus > limite) {
                coupe = true;
                arret();
                return;
            }
        }
    };
    QObject::connect(&delai, &QTimer::timeout, &attente, [&] {
        expire = true;
        arret();
    });
    QObject::connect(reponse, &QNetworkReply::metaDataChanged, &attente, lectureEntete);
    QObject::connect(reponse, &QIODevice::readyRead, &attente, lecture);
    QObject::connect(reponse, &QNetworkReply::finished, &attente, [&] {
        lecture();
        attente.quit();
    });
    delai.start(delaiMs);
    if (!reponse->isFinished()) attente.exec(QEventLoop::ExcludeUserInputEvents);
    if (!coupe && !echec && !expire) lecture();

    std::optional<QString> page;
    const bool complete = reponse->isFinished() && reponse->error() == QNetworkReply::NoError;
    if (!echec && !expire && entete && (coupe || complete))
        page = Decodage(octets, charset).left(limite);
    reponse->disconnect();
    delete reponse;
    return page;
}

} // namespace

// The page at *url as Plateforme::Http::Obtenir gives it, into *page; false
// when there is none.
extern "C" Q_DECL_EXPORT bool vorlia_http_obtenir(const QString* url, int limite, int delaiMs,
                                                  QString* page) {
    std::optional<QString> p = Obtenir(*url, limite, delaiMs);
    if (!p) return false;
    *page = std::move(*p);
    return true;
}
