#include "platform/Http.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace Plateforme::Http {

std::optional<QString> Obtenir(const QString& url, int limite, int delaiMs) {
    QNetworkAccessManager acces;
    QNetworkRequest requete{QUrl(url)};
    requete.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reponse = acces.get(requete);
    QEventLoop attente;
    QTimer delai;
    delai.setSingleShot(true);
    QObject::connect(&delai, &QTimer::timeout, reponse, &QNetworkReply::abort);
    QObject::connect(reponse, &QNetworkReply::finished, &attente, &QEventLoop::quit);
    delai.start(delaiMs);
    attente.exec(QEventLoop::ExcludeUserInputEvents);
    std::optional<QString> page;
    if (reponse->error() == QNetworkReply::NoError) {
        // A page longer than the limit is cut there.
        page = QString::fromUtf8(reponse->read(static_cast<qint64>(limite) * 4)).left(limite);
    }
    reponse->deleteLater();
    return page;
}

} // namespace Plateforme::Http
