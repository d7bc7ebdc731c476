// Writing a parameter file: any play order, cantons left out and top tens,
// with names of any length and a write that may stop as a crash would. A
// file written reads back the same; a write that fails says so and leaves
// the previous file whole.

#include "engine/Communs.h"
#include "engine/title/Titre.h"
#include "fuzz/Banc.h"
#include "platform/Fichiers.h"
#include "storage/Parametrage.h"

#include <QDir>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

constexpr int Longueur = 128;

bool Memes(const MeilleurScore& a, const MeilleurScore& b) {
    return a.Nom == b.Nom && a.Score == b.Score && a.Duree == b.Duree;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Banc::Initialiser(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider donnees(data, size);
    const QString dossier = Banc::SousDossier(QStringLiteral("ecriture"));
    RepertoireSauvegarde = dossier;
    FichierParametrage = dossier + QStringLiteral("/partie.SCS");

    // The file as an earlier write left it.
    EffacementMeilleursScores();
    OrdreEtapes = {0, 1, 2, 3, 4};
    for (int i = 1; i <= NombreCantons; ++i) DonneesPays[i].Exclu = false;
    Banc::OublierBoites();
    EcritureParametrage(true);
    const QByteArray avant = Banc::LireFichier(FichierParametrage);
    // Without scores the file is 34 records, 4352 bytes. This content is what a failed write has
    // to leave behind.
    VERIFIER(Banc::Boites().empty() && avant.size() == 34 * Longueur,
             QString::number(avant.size()));

    // The order of the draws fixes what each input byte means, so changing it changes what saved
    // inputs test. Once the input runs out, the draws give their lower bound, false or an empty
    // text.
    for (int p = 1; p <= 4; ++p)
        OrdreEtapes[p] = donnees.ConsumeIntegralInRange<std::int16_t>(0, 4);
    for (int i = 1; i <= NombreCantons; ++i) DonneesPays[i].Exclu = donnees.ConsumeBool();
    bool tropLong = false;
    for (int l = 1; l <= 4; ++l) {
        NombreScores[l] = donnees.ConsumeIntegralInRange<std::int16_t>(0, 10);
        for (int i = 1; i <= NombreScores[l]; ++i) {
            MeilleurScore& e = MeilleursScores[l][i];
            // Any text of the stored code page.
            const std::string nom = donnees.ConsumeRandomLengthString(140);
            // Starting from bytes keeps the name within the code page, so that it can come back
            // unchanged; up to 140 bytes are drawn to go past what a record holds.
            e.Nom = Plateforme::DepuisAnsi(QByteArray::fromStdString(nom));
            e.Score = donnees.ConsumeIntegral<std::int32_t>();
            e.Duree = donnees.ConsumeIntegral<std::int32_t>();
            // 12 bytes go to the length, score, duration and level: a 116-byte name fills the
            // record, 117 is too long. The size is taken in encoded bytes, as stored.
            tropLong = tropLong || Plateforme::VersAnsi(e.Nom).size() + 12 > Longueur;
        }
    }
    const bool avecScores = donnees.ConsumeBool();
    // One value in eight asks for a failure. An exhausted input draws 0 twice, hence a write cut
    // before its first byte.
    const bool panne = donnees.ConsumeIntegralInRange<int>(0, 7) == 0;
    // The write stops as a crash would once this many bytes are written.
    const qint64 coupure = panne ? donnees.ConsumeIntegralInRange<qint64>(0, 50 * Longueur) : -1;
    // -1 means no failure. A cut point can also lie beyond the end of the file, up to 6400 bytes
    // against 4352 without scores, and then the write has to succeed.
    Plateforme::SimulerPanneRemplacement(coupure);
    // Kept apart because reading back overwrites the globals.
    const auto ordre = OrdreEtapes;
    std::array<bool, NombreCantons + 1> exclus{};
    for (int i = 1; i <= NombreCantons; ++i) exclus[i] = DonneesPays[i].Exclu;
    const auto nombres = NombreScores;
    const auto scores = MeilleursScores;

    EcritureParametrage(avecScores);
    Plateforme::SimulerPanneRemplacement(-1);
    // Hidden files are listed too, so a temporary file left by a cut write is caught.
    const QStringList fichiers = QDir(dossier).entryList(QDir::Files | QDir::Hidden);
    VERIFIER(fichiers == QStringList{QStringLiteral("partie.SCS")},
             QStringLiteral("left in the folder: ") + fichiers.join(u' '));
    int entrees = 0;
    for (int l = 1; l <= 4; ++l) entrees += nombres[l];
    const qint64 attendue = (34 + (avecScores ? entrees : 0)) * Longueur;
    // A cut exactly at the expected size loses nothing, hence the strict comparison: three scores
    // give 37 records, and a cut at 4736 still succeeds. A name too long matters only when scores
    // are written.
    if ((panne && coupure < attendue) || (avecScores && tropLong)) {
        VERIFIER(Banc::Boites().size() == 1,
                 QStringLiteral("failed with %1 boxes").arg(Banc::Boites().size()));
        const Banc::Boite& b = Banc::Boites()[0];
        VERIFIER(b.Texte == Textes[134] + u' ' + FichierParametrage && b.Titre == Textes[46] &&
                     b.Icone == Plateforme::Icone::Exclamation,
                 b.Texte);
        VERIFIER(Banc::LireFichier(FichierParametrage) == avant,
                 QStringLiteral("the old file changed"));
        return 0;
    }
    VERIFIER(Banc::Boites().empty(), Banc::Boites()[0].Texte);
    const qsizetype taille = Banc::LireFichier(FichierParametrage).size();
    VERIFIER(taille == attendue, QString::number(taille));

    // Read back over a different state.
    OrdreEtapes = {0, 3, 3, 3, 3};
    // Each flag is inverted, so the reader has to set every canton, not just those left out.
    for (int i = 1; i <= NombreCantons; ++i) DonneesPays[i].Exclu = !exclus[i];
    EffacementMeilleursScores();
    ChargementParametrage();
    VERIFIER(Banc::Boites().empty(), QStringLiteral("reading back: ") + Banc::Boites()[0].Texte);
    VERIFIER(OrdreEtapes == ordre, QStringLiteral("play order"));
    for (int i = 1; i <= NombreCantons; ++i)
        VERIFIER(DonneesPays[i].Exclu == exclus[i], QStringLiteral("canton %1").arg(i));
    for (int l = 1; l <= 4; ++l) {
        // A file written without scores gives empty tables, whatever memory held when it was
        // written.
        VERIFIER(NombreScores[l] == (avecScores ? nombres[l] : 0),
                 QStringLiteral("level %1").arg(l));
        for (int i = 1; i <= NombreScores[l]; ++i)
            VERIFIER(Memes(MeilleursScores[l][i], scores[l][i]),
                     QStringLiteral("level %1 rank %2: %3 for %4")
                         .arg(l)
                         .arg(i)
                         .arg(MeilleursScores[l][i].Nom, scores[l][i].Nom));
    }
    return 0;
}
