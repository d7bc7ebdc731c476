// The string table's text form: one "NNNN \"text\"" line per entry, with
// \n, \" and \\ escaped. A malformed line is counted and changes no entry; an
// accepted one sets its entry, and that entry written out again reads back
// the same.

#include "fuzz/Banc.h"
#include "platform/TableChaines.h"

#include <QStringList>

namespace {

QString Ligne(int numero, const QString& texte) {
    QString e;
    for (QChar c : texte) {
        if (c == u'"' || c == u'\\') e += u'\\';
        if (c == QChar(10)) {
            e += QStringLiteral("\\n");
            continue;
        }
        e += c;
    }
    return QStringLiteral("%1 \"%2\"").arg(numero).arg(e);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Banc::Initialiser(argc, argv);
    Plateforme::Chaine(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString source = QString::fromUtf8(Banc::Octets(data, size));
    int mauvaises = 0;
    const QStringList lignes = source.split(u'\n');
    for (const QString& ligne : lignes) {
        QString l = ligne;
        if (l.endsWith(u'\r')) l.chop(1);
        const int blanc = l.indexOf(u' ');
        bool ok = blanc > 0;
        const int numero = ok ? l.left(blanc).toInt(&ok) : 0;
        const bool existait = ok && Plateforme::ChaineExiste(numero);
        const QString ancien = ok ? Plateforme::Chaine(numero) : QString();
        const int n = Plateforme::ChargerTableChaines(ligne);
        VERIFIER(n == 0 || n == 1, QString::number(n));
        mauvaises += n;
        const bool ignoree = l.trimmed().isEmpty() || l.startsWith(u'#');
        if (ignoree || n == 1) {
            VERIFIER(!ignoree || n == 0, QStringLiteral("a blank or comment line counted: ") + l);
            if (ok)
                VERIFIER(Plateforme::ChaineExiste(numero) == existait &&
                             Plateforme::Chaine(numero) == ancien,
                         QStringLiteral("a refused line changed entry %1").arg(numero));
            continue;
        }
        VERIFIER(ok, QStringLiteral("accepted without a number: ") + l);
        VERIFIER(Plateforme::ChaineExiste(numero), QString::number(numero));
        const QString texte = Plateforme::Chaine(numero);
        Plateforme::ChargerTableChaines(QStringLiteral("%1 \"\"").arg(numero));
        VERIFIER(Plateforme::ChargerTableChaines(Ligne(numero, texte)) == 0 &&
                     Plateforme::Chaine(numero) == texte,
                 QStringLiteral("entry %1 written again reads ").arg(numero) +
                     Plateforme::Chaine(numero));
    }
    // The whole source at once counts the same malformed lines.
    VERIFIER(Plateforme::ChargerTableChaines(source) == mauvaises, QString::number(mauvaises));
    return 0;
}
