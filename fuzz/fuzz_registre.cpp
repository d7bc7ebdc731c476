// The settings store file: "K" lines name a key by its percent-encoded parts,
// "V" lines a value of the last key. Reading never changes the file; every
// key and value it holds survives the store being rewritten; a value written
// reads back the same, before and after the file is read again, and a second
// identical write leaves the same file.

#include "fuzz/Banc.h"
#include "platform/Registre.h"

#include <QMap>
#include <functional>

namespace R = Plateforme::Registre;

namespace {

// Every key reachable from the roots, with its value for each name that the
// file mentions (or "absent").
QMap<QString, QString> Contenu(const QList<QString>& noms) {
    QMap<QString, QString> vu;
    std::function<void(R::Cle, const QString&, int)> parcourir = [&](R::Cle cle,
                                                                     const QString& chemin,
                                                                     int profondeur) {
        for (const QString& nom : noms) {
            QString texte;
            std::uint32_t taille = 1 << 24;
            const int r = R::LireValeur(cle, nom, &texte, &taille);
            if (r == R::Succes) vu[chemin + QStringLiteral(" = ") + nom] = texte;
        }
        if (profondeur > 16) return;
        for (std::uint32_t k = 0;; ++k) {
            QString nom;
            const int r = R::EnumererSousCle(cle, k, &nom, 4096);
            if (r == R::PlusDElements) break;
            if (r != R::Succes) {
                vu[chemin + QStringLiteral(" #") + QString::number(k)] = QStringLiteral("error");
                continue;
            }
            R::Cle sous = 0;
            if (R::OuvrirSousCle(cle, nom, &sous) != R::Succes) {
                vu[chemin + u'\\' + nom] = QStringLiteral("cannot open");
                continue;
            }
            vu[chemin + u'\\' + nom] = QString();
            parcourir(sous, chemin + u'\\' + nom.toLower(), profondeur + 1);
            R::FermerCle(sous);
        }
    };
    for (R::Cle racine : {R::ClassesRoot, R::CurrentUser, R::LocalMachine, R::Users,
                          R::PerformanceData, R::CurrentConfig})
        parcourir(racine, QString::number(racine), 0);
    return vu;
}

QString Ecart(const QMap<QString, QString>& a, const QMap<QString, QString>& b) {
    for (auto it = a.begin(); it != a.end(); ++it)
        if (!b.contains(it.key()) || b[it.key()] != it.value())
            return it.key() + QStringLiteral(": ") + it.value() + QStringLiteral(" then ") +
                   b.value(it.key(), QStringLiteral("missing"));
    for (auto it = b.begin(); it != b.end(); ++it)
        if (!a.contains(it.key())) return it.key() + QStringLiteral(" appeared");
    return {};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Banc::Initialiser(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray octets = Banc::Octets(data, size);
    const QString fichier = R::FichierMagasin();
    Banc::EcrireFichier(fichier, octets);
    R::Recharger();

    // The value names the file mentions, as the reader decodes them.
    QList<QString> noms{QString()};
    for (const QByteArray& ligne : octets.split('\n')) {
        const QList<QByteArray> champs = ligne.trimmed().split(' ');
        if (champs.size() >= 2 && champs[0] == "V" && noms.size() < 64)
            noms << (champs[1] == "-"
                         ? QString()
                         : QString::fromUtf8(QByteArray::fromPercentEncoding(champs[1])));
    }
    const QMap<QString, QString> avant = Contenu(noms);
    VERIFIER(Banc::LireFichier(fichier) == octets, QStringLiteral("reading changed the file"));
    VERIFIER(R::NombreClesOuvertes() == 0, QString::number(R::NombreClesOuvertes()));

    // A write rewrites the whole store: nothing else changes.
    R::Cle cle = 0;
    VERIFIER(R::CreerSousCle(R::CurrentUser, QStringLiteral("Software\\Banc d'essai"), &cle) ==
                 R::Succes,
             QStringLiteral("create"));
    const QString valeur = QString::fromUtf8(octets.left(40));
    VERIFIER(R::EcrireValeur(cle, QStringLiteral("donnée"), valeur) == R::Succes,
             QStringLiteral("write"));
    R::FermerCle(cle);
    noms << QStringLiteral("donnée");
    QMap<QString, QString> attendu = Contenu(noms);
    const QByteArray ecrit = Banc::LireFichier(fichier);
    R::Recharger();
    const QMap<QString, QString> relu = Contenu(noms);
    VERIFIER(relu == attendu, QStringLiteral("after reading again: ") + Ecart(attendu, relu));
    for (auto it = avant.begin(); it != avant.end(); ++it)
        VERIFIER(relu.value(it.key(), QStringLiteral("missing")) == it.value(),
                 QStringLiteral("lost by the rewrite: ") + it.key());

    std::uint32_t taille = 1 << 24;
    QString lu;
    VERIFIER(R::OuvrirSousCle(R::CurrentUser, QStringLiteral("Software"), &cle) == R::Succes,
             QStringLiteral("open"));
    R::Cle sous = 0;
    VERIFIER(R::OuvrirSousCle(cle, QStringLiteral("banc D'ESSAI"), &sous) == R::Succes,
             QStringLiteral("open sub-key"));
    VERIFIER(R::LireValeur(sous, QStringLiteral("DONNÉE"), &lu, &taille) == R::Succes &&
                 lu == valeur,
             lu);
    VERIFIER(R::EcrireValeur(sous, QStringLiteral("donnée"), valeur) == R::Succes,
             QStringLiteral("write again"));
    VERIFIER(Banc::LireFichier(fichier) == ecrit,
             QStringLiteral("the same write gave another file"));
    R::FermerCle(sous);
    R::FermerCle(cle);
    VERIFIER(R::NombreClesOuvertes() == 0, QString::number(R::NombreClesOuvertes()));
    return 0;
}
