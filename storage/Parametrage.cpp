/*
 * Saves and restores the play order, the left-out cantons and the top-ten tables as a file of
 * fixed-length records, where the position of a record tells what it holds. Writing goes straight
 * from the globals to the file; reading first fills a ContenuParametrage and copies it to the
 * globals once the whole file has been accepted. Both take their path from FichierParametrage,
 * which must be set beforehand. Loading checks the version text, then the body, and falls back on
 * the default file when the chosen one is missing or refused.
 */
#include "storage/Parametrage.h"

#include "engine/Classement.h"
#include "engine/Communs.h"
#include "engine/PanneauParametrage.h"
#include "engine/title/Titre.h"
#include "platform/Boites.h"
#include "platform/Fichiers.h"
#include "storage/Registre.h"
#include "windows/SelectionPartie.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace {

constexpr int LongueurEnregistrement = 128;
constexpr std::int16_t NombreEtapesFichier = 4;
// Records 1 to 4 are the version, language, stage count and canton count, 5 to 8 the order, and
// the exclusion flags start at 9. With 26 cantons the flags end at record 34, so this constant has
// to move if NombreCantons changes.
constexpr int PremierEnregistrementScores = 35;
// Ten entries for each of the four levels after the exclusions.
constexpr qint64 TailleMaximaleParametrage =
    static_cast<qint64>(LongueurEnregistrement) * (PremierEnregistrementScores - 1 + 4 * 10);

// What a parameter file holds, read whole before anything is taken from it.
struct ContenuParametrage {
    // Slot 0 goes unused in these arrays, since positions, cantons, levels and ranks count from 1;
    // hence 11 places for ten scores.
    std::array<std::int16_t, 5> Ordre{0, 1, 2, 3, 4};
    std::array<bool, NombreCantons + 1> Exclus{};
    std::array<std::array<MeilleurScore, 11>, 5> Scores{};
    std::array<std::int16_t, 5> Nombres{};
};

QString CheminAffiche(const QString& fichier) {
    return QDir::toNativeSeparators(QFileInfo(fichier).absoluteFilePath());
}

// Canonical paths see through links but are empty for a missing file, so two missing files would
// compare equal; absolute paths serve when either is absent.
bool MemeFichier(const QString& a, const QString& b) {
    const QFileInfo ia(a);
    const QFileInfo ib(b);
    if (ia.exists() && ib.exists()) return ia.canonicalFilePath() == ib.canonicalFilePath();
    return ia.absoluteFilePath() == ib.absoluteFilePath();
}

// Each write stands to the left of && so that it runs even after an earlier failure, while ok
// stays false from the first one on. The order of the writes is the format LectureContenu expects.
bool EcritureEnregistrements(Plateforme::FichierEnregistrements& f, bool avecScores) {
    using Plateforme::Enregistrement;
    bool ok = f.Ecrire(Enregistrement().Texte(VersionProgramme));
    ok = f.Ecrire(Enregistrement().Entier(Langue)) && ok;
    ok = f.Ecrire(Enregistrement().Entier(NombreEtapesFichier)) && ok;
    ok = f.Ecrire(Enregistrement().Entier(NombreCantons)) && ok;
    for (int p = 1; p <= 4; ++p) ok = f.Ecrire(Enregistrement().Entier(OrdreEtapes[p])) && ok;
    for (int i = 1; i <= NombreCantons; ++i)
        ok = f.Ecrire(Enregistrement().Booleen(DonneesPays[i].Exclu)) && ok;
    // Without scores the file ends at the last exclusion flag, and the reader then returns four
    // empty tables.
    if (!avecScores) return ok;
    for (std::int16_t l = 1; l <= 4; ++l)
        for (int i = 1; i <= NombreScores[l]; ++i) {
            const MeilleurScore& e = MeilleursScores[l][i];
            ok =
                f.Ecrire(Enregistrement().Texte(e.Nom).Long(e.Score).Long(e.Duree).Entier(l)) && ok;
        }
    return ok;
}

// The version text of record 1 is of the same major version as the program's.
bool VersionCompatible(const QString& chemin) {
    Plateforme::FichierEnregistrements f(chemin, LongueurEnregistrement,
                                         Plateforme::FichierEnregistrements::Mode::Lecture,
                                         TailleMaximaleParametrage);
    if (!f.Ouvert()) return false;
    std::optional<Plateforme::LecteurEnregistrement> r = f.Lire(1);
    f.Fermer();
    if (!r) return false;
    const QString version = r->Texte();
    if (r->Erreur()) return false;
    // Compares the two characters that follow "Version" and a space: a program at "Version 3.2"
    // accepts "Version 3.1", both giving "3.", and refuses "Version 4.0".
    return version.left(7) == QStringLiteral("Version") &&
           version.mid(8, 2) == VersionProgramme.mid(8, 2);
}

std::optional<ContenuParametrage> LectureContenu(const QString& chemin) {
    Plateforme::FichierEnregistrements f(chemin, LongueurEnregistrement,
                                         Plateforme::FichierEnregistrements::Mode::Lecture,
                                         TailleMaximaleParametrage);
    if (!f.Ouvert()) return std::nullopt;
    ContenuParametrage c;
    auto entier = [&f](int n) -> std::optional<std::int16_t> {
        std::optional<Plateforme::LecteurEnregistrement> r = f.Lire(n);
        if (!r) return std::nullopt;
        const std::int16_t v = r->Entier();
        if (r->Erreur()) return std::nullopt;
        return v;
    };
    std::optional<Plateforme::LecteurEnregistrement> version = f.Lire(1);
    if (!version || !entier(2)) return std::nullopt;
    // A missing or short record gives an empty optional, which differs from any number, so these
    // comparisons refuse it too.
    if (entier(3) != NombreEtapesFichier || entier(4) != NombreCantons) return std::nullopt;
    for (int p = 1; p <= 4; ++p) {
        const std::optional<std::int16_t> etape = entier(4 + p);
        // A stage code the game does not know would start an impossible mode.
        if (!etape || *etape < 0 || *etape > 4) return std::nullopt;
        c.Ordre[p] = *etape;
    }
    for (int i = 1; i <= NombreCantons; ++i) {
        const std::optional<std::int16_t> exclu = entier(8 + i);
        if (!exclu) return std::nullopt;
        c.Exclus[i] = *exclu != 0;
    }
    const int total = f.NombreEnregistrements();
    // No score count is stored: whatever follows the flags is read as scores, and the order of the
    // records gives the rank within each level.
    for (int n = PremierEnregistrementScores; n <= total; ++n) {
        std::optional<Plateforme::LecteurEnregistrement> r = f.Lire(n);
        if (!r) return std::nullopt;
        MeilleurScore e;
        e.Nom = r->Texte();
        e.Score = r->Long();
        e.Duree = r->Long();
        const std::int16_t niveau = r->Entier();
        // The level is checked before it indexes Nombres, and an eleventh entry for a level is
        // refused because its table ends at slot 10.
        if (r->Erreur() || niveau < 1 || niveau > 4 || c.Nombres[niveau] == 10) return std::nullopt;
        c.Scores[niveau][++c.Nombres[niveau]] = e;
    }
    f.Fermer();
    return c;
}

// Only a file whose version and whole body are accepted changes the state.
bool ChargementFichier() {
    return VersionCompatible(FichierParametrage) && LectureParametrage();
}

void ValeursParDefaut() {
    EffacementMeilleursScores();
    OrdreEtapes = {0, 1, 2, 3, 4};
    for (int i = 1; i <= NombreCantons; ++i) DonneesPays[i].Exclu = false;
}

} // namespace

bool EcritureParametrage(bool avecScores) {
    // Written beside the old file and swapped in at the end, so a failure
    // anywhere leaves the old file whole.
    Plateforme::FichierEnregistrements f(FichierParametrage, LongueurEnregistrement,
                                         Plateforme::FichierEnregistrements::Mode::Remplacement);
    bool ok = f.Ouvert();
    if (ok) ok = EcritureEnregistrements(f, avecScores);
    // Fermer comes first so that it runs after a failed write too, and its own failure makes the
    // save fail.
    ok = f.Fermer() && ok;
    if (!ok)
        // "Impossible d'écrire le fichier"
        Plateforme::MsgBox(Textes[134] + u' ' + CheminAffiche(FichierParametrage),
                           Plateforme::Icone::Exclamation, Textes[46]);
    return ok;
}

void ChargementParametrage() {
    EffacementMeilleursScores();
    // Kept because FichierParametrage is replaced below, and the old path is needed to avoid
    // reading a refused default file a second time.
    const QString essaye = FichierParametrage;
    if (Plateforme::Existe(essaye)) {
        if (ChargementFichier()) return;
        // "Le fichier sélectionné n'est pas interprétable !"
        Plateforme::MsgBox(essaye + QStringLiteral(" : ") + Textes[27],
                           Plateforme::Icone::Exclamation, Textes[28]);
    }
    // Reached without a message when the file is missing, or after the message when it was
    // refused.
    ValeursParDefaut();
    FichierParametrage = CheminComplet(RepertoireSauvegarde, NomParametrageDefaut);
    EcritureValeurRegistre(CleProduit, NomValeur::FichierLancement, FichierParametrage);
    // The default file keeps its top tens: it is read rather than overwritten
    // by the next ranking.
    if (!MemeFichier(FichierParametrage, essaye) &&
        Plateforme::FichierNormalExiste(FichierParametrage) && !ChargementFichier())
        ValeursParDefaut();
}

bool LectureParametrage() {
    OrdreEtapes = {0, 1, 2, 3, 4};
    const std::optional<ContenuParametrage> c = LectureContenu(FichierParametrage);
    if (!c) return false;
    OrdreEtapes = c->Ordre;
    for (int i = 1; i <= NombreCantons; ++i) DonneesPays[i].Exclu = c->Exclus[i];
    for (int l = 1; l <= 4; ++l) {
        NombreScores[l] = c->Nombres[l];
        MeilleursScores[l] = c->Scores[l];
    }
    return true;
}

void EffacementMeilleursScores() {
    for (int l = 1; l <= 4; ++l) {
        NombreScores[l] = 0;
        for (MeilleurScore& e : MeilleursScores[l]) e = MeilleurScore{};
    }
}

void RemiseAZeroScores() {
    // "Confirmez-vous que vous voulez perdre définitivement..."
    if (Plateforme::MsgBox(Textes[30], Plateforme::Icone::Question, Textes[31],
                           Plateforme::Boutons::OuiNon) != Plateforme::Reponse::Oui)
        return;
    EffacementMeilleursScores();
    // Rewrites the file with its order and exclusions but no score records; should the write fail,
    // the tables in memory stay empty all the same.
    EcritureParametrage(false);
}

void RechargementParametrage() {
    if (!ConfirmationAbandon()) return;
    // The dialog takes no arguments, so what it is asked for is set in these globals before it
    // opens.
    ContexteDialogue = Contexte::Chargement;
    TypeFichier = TypeDeFichier::Parametrage;
    AffichageSelectionPartie();
    EntreeModeParametrage(Mode::Presentation);
}
