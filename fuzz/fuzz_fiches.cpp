// Information-sheet files: records of 650 bytes, record n the sheet of
// canton n (a name and a text, each a 16-bit length and its bytes). A
// record that does not hold a whole sheet reads as an empty sheet; reading
// never changes the file. A sheet written reads back the same and every
// other byte of the file stays as it was; one too long is refused with nothing
// changed.

#include "engine/Communs.h"
#include "fuzz/Banc.h"
#include "platform/Fichiers.h"
#include "storage/FichiersInfo.h"

namespace {

// Sheet n decoded independently of the reader.
FicheInfo Modele(const QByteArray& b, int n) {
    const qsizetype debut = static_cast<qsizetype>(LongueurFicheInfo) * (n - 1);
    if (debut >= b.size()) return {};
    QByteArray r = b.mid(debut, LongueurFicheInfo);
    r.resize(LongueurFicheInfo, '\0');
    const int l1 = Banc::Mot(r, 0);
    if (l1 < 0 || 2 + l1 + 2 > LongueurFicheInfo) return {};
    const int l2 = Banc::Mot(r, 2 + l1);
    if (l2 < 0 || 4 + l1 + l2 > LongueurFicheInfo) return {};
    if (debut + 4 + l1 + l2 > b.size()) return {};
    return {Plateforme::DepuisAnsi(r.mid(2, l1)), Plateforme::DepuisAnsi(r.mid(4 + l1, l2))};
}

QString Decrire(const FicheInfo& f) {
    return QStringLiteral("[%1|%2]").arg(f.Nom.left(40), f.Texte.left(60));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Banc::Initialiser(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The input is the file; the sheet written over it is taken from its
    // own bytes, so that the seed files serve as they are.
    const QByteArray octets = Banc::Octets(data, size);
    const int n = 1 + static_cast<int>(size % 30);
    const QByteArray nom = octets.right(static_cast<qsizetype>(size % 37));
    const QByteArray texte = octets.left(static_cast<qsizetype>((size * 7) % 701));
    const QString dossier = Banc::SousDossier(QStringLiteral("fiches"));
    const QString chemin = dossier + QStringLiteral("/VORLIA.INF");
    Banc::EcrireFichier(chemin, octets);
    const int enregistrements =
        static_cast<int>((octets.size() + LongueurFicheInfo - 1) / LongueurFicheInfo);
    for (int k = -1; k <= std::max(enregistrements, NombreCantons) + 1; ++k) {
        const FicheInfo lue = LectureFicheInfo(chemin, static_cast<std::int16_t>(k));
        const FicheInfo attendue = k < 1 ? FicheInfo{} : Modele(octets, k);
        VERIFIER(lue.Nom == attendue.Nom && lue.Texte == attendue.Texte,
                 QStringLiteral("sheet %1: read %2, the file says %3")
                     .arg(k)
                     .arg(Decrire(lue), Decrire(attendue)));
    }
    VERIFIER(Banc::LireFichier(chemin) == octets, QStringLiteral("reading changed the file"));

    const FicheInfo fiche{Plateforme::DepuisAnsi(nom), Plateforme::DepuisAnsi(texte)};
    const bool tient = LongueurFiche(fiche) <= LongueurFicheInfo;
    const bool ecrit = EcritureFicheInfo(chemin, static_cast<std::int16_t>(n), fiche);
    const QByteArray apres = Banc::LireFichier(chemin);
    if (!tient) {
        VERIFIER(!ecrit,
                 QStringLiteral("a sheet of %1 bytes was written").arg(LongueurFiche(fiche)));
        VERIFIER(apres == octets, QStringLiteral("a refused sheet changed the file"));
        return 0;
    }
    VERIFIER(ecrit,
             QStringLiteral("sheet %1 of %2 bytes not written").arg(n).arg(LongueurFiche(fiche)));
    // Record n replaced, every other byte as it was (a short file grows with
    // zeros up to the record).
    const qsizetype debut = static_cast<qsizetype>(LongueurFicheInfo) * (n - 1);
    QByteArray attendu = octets.left(debut);
    attendu.resize(debut, '\0');
    QByteArray enregistrement =
        Plateforme::Enregistrement().Texte(fiche.Nom).Texte(fiche.Texte).Octets();
    enregistrement.resize(LongueurFicheInfo, '\0');
    attendu += enregistrement + octets.mid(debut + LongueurFicheInfo);
    VERIFIER(
        apres == attendu,
        QStringLiteral("writing sheet %1 of a file of %2 bytes gave %3 bytes, other bytes changed")
            .arg(n)
            .arg(octets.size())
            .arg(apres.size()));
    const FicheInfo relue = LectureFicheInfo(chemin, static_cast<std::int16_t>(n));
    VERIFIER(
        relue.Nom == fiche.Nom && relue.Texte == fiche.Texte,
        QStringLiteral("sheet %1 reads back %2 for %3").arg(n).arg(Decrire(relue), Decrire(fiche)));
    return 0;
}
