#include "storage/Parties.h"

#include "engine/Affichage.h"
#include "engine/Classement.h"
#include "engine/Communs.h"
#include "engine/Partie.h"
#include "engine/Reponses.h"
#include "engine/title/Titre.h"
#include "platform/Boites.h"
#include "platform/Fichiers.h"
#include "platform/Horloge.h"
#include "storage/Parametrage.h"
#include "storage/Registre.h"
#include "windows/SelectionPartie.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <optional>

using Plateforme::Enregistrement;
using Plateforme::FichierEnregistrements;
using Plateforme::LecteurEnregistrement;

namespace {

constexpr int LongueurEnregistrement = 128;
constexpr int SecondesParJour = 86400;

struct EtatPays {
    std::int16_t NumeroPays = 0;
    bool Trouve = false;
};

// Everything a saved game holds, read and checked whole before any of it
// reaches the game.
struct ContenuPartie {
    QString Parametrage;
    std::array<std::int16_t, 5> Ordre{0, 1, 2, 3, 4};
    std::array<std::array<MeilleurScore, 11>, 5> Scores{};
    std::array<std::int16_t, 5> Nombres{};
    std::int16_t Etape = 0;
    QString Joueur;
    std::int16_t Niveau = 0;
    bool Apprentissage = false;
    std::int32_t Score = 0;
    std::array<EtatPays, NombreCantons + 1> Etats{};
    std::array<std::array<bool, 5>, NombreCantons + 1> TrouveEtape{};
    std::array<std::array<std::int32_t, 5>, NombreCantons + 1> Pertes{};
    std::int32_t Duree = 0;
};

QString CheminAffiche(const QString& chemin) {
    return QDir::toNativeSeparators(chemin);
}

bool PartieEnCours() {
    return !AucuneReponse && !PartieAchevee && EtapeEnCours != Mode::Presentation;
}

bool EnEtape(std::int16_t mode) {
    return mode >= Mode::Cantons && mode <= Mode::Plaques;
}

// A text that one record holds whole: Windows-1252, after its 16-bit length.
bool TexteEnregistrable(const QString& s) {
    return Plateforme::EstAnsi(s) && Plateforme::VersAnsi(s).size() <= LongueurEnregistrement - 2;
}

// How record 3 names a parameter file: its path, or, when the record cannot
// hold that path, its bare name in the current folder, against which the
// reader resolves it. "" when neither leads back to the file.
QString NomParametrageEnregistre(const QString& chemin) {
    if (TexteEnregistrable(chemin)) return chemin;
    const QFileInfo f(chemin);
    const QString ici = QFileInfo(QDir::currentPath()).canonicalFilePath();
    const QString la = QFileInfo(f.absolutePath()).canonicalFilePath();
    if (!ici.isEmpty() && la == ici && TexteEnregistrable(f.fileName())) return f.fileName();
    return {};
}

bool EcritureEnregistrements(FichierEnregistrements& f, const QString& parametrage) {
    bool ok = f.Ecrire(Enregistrement().Texte(VersionProgramme));
    ok = f.Ecrire(Enregistrement().Entier(Langue)) && ok;
    ok = f.Ecrire(Enregistrement().Texte(parametrage)) && ok;
    if (FichierParametrage == NomParametrageTemporaire) {
        // "~tmp.~cf" is replaced by the next unsaved parametrisation: its
        // order and tables travel with the game.
        for (int p = 1; p <= 4; ++p) ok = f.Ecrire(Enregistrement().Entier(OrdreEtapes[p])) && ok;
        std::int16_t total = 0;
        for (int l = 1; l <= 4; ++l) total = static_cast<std::int16_t>(total + NombreScores[l]);
        ok = f.Ecrire(Enregistrement().Entier(total)) && ok;
        for (std::int16_t l = 1; l <= 4; ++l)
            for (int i = 1; i <= NombreScores[l]; ++i) {
                const MeilleurScore& e = MeilleursScores[l][i];
                ok =
                    f.Ecrire(Enregistrement().Texte(e.Nom).Long(e.Score).Long(e.Duree).Entier(l)) &&
                    ok;
            }
    }
    ok = f.Ecrire(Enregistrement().Entier(EtapeEnCours)) && ok;
    ok = f.Ecrire(Enregistrement().Texte(Joueur)) && ok;
    ok = f.Ecrire(Enregistrement().Entier(Niveau)) && ok;
    ok = f.Ecrire(Enregistrement().Booleen(Apprentissage)) && ok;
    ok = f.Ecrire(Enregistrement().Long(Score)) && ok;
    for (std::int16_t i = 1; i <= NombreCantons; ++i)
        ok = f.Ecrire(Enregistrement().Entier(i).Booleen(DonneesPays[i].Trouve)) && ok;
    for (int i = 1; i <= NombreCantons; ++i)
        for (int s = 0; s <= 4; ++s) {
            ok = f.Ecrire(Enregistrement().Booleen(DonneesPays[i].TrouveEtape[s])) && ok;
            ok = f.Ecrire(Enregistrement().Long(DonneesPays[i].Pertes[s])) && ok;
        }
    ok = f.Ecrire(Enregistrement().Long(DureePartie)) && ok;
    return ok;
}

// Reads the records in order; the first one missing or too short for what
// it should hold makes the whole read fail.
class Lecture {
  public:
    explicit Lecture(FichierEnregistrements& f) : f_(f) {}
    std::optional<LecteurEnregistrement> Suivant() {
        if (!ok_) return std::nullopt;
        std::optional<LecteurEnregistrement> r = f_.Lire(n_++);
        if (!r) ok_ = false;
        return r;
    }
    std::int16_t Entier() {
        std::optional<LecteurEnregistrement> r = Suivant();
        return r ? Verifie(r->Entier(), *r) : 0;
    }
    std::int32_t Long() {
        std::optional<LecteurEnregistrement> r = Suivant();
        return r ? Verifie(r->Long(), *r) : 0;
    }
    bool Booleen() { return Entier() != 0; }
    QString Texte() {
        std::optional<LecteurEnregistrement> r = Suivant();
        return r ? Verifie(r->Texte(), *r) : QString();
    }
    // A record whose fields ran past its end spoils the read.
    void Controler(const LecteurEnregistrement& r) { ok_ = ok_ && !r.Erreur(); }
    template <typename T> T Verifie(T v, const LecteurEnregistrement& r) {
        Controler(r);
        return v;
    }
    // A value out of its range spoils the read.
    void Exiger(bool condition) { ok_ = ok_ && condition; }
    bool Ok() const { return ok_; }

  private:
    FichierEnregistrements& f_;
    int n_ = 2;
    bool ok_ = true;
};

std::optional<ContenuPartie> LectureContenu(FichierEnregistrements& f) {
    Lecture l(f);
    ContenuPartie c;
    l.Entier(); // the language at saving time is not applied
    c.Parametrage = l.Texte();
    if (l.Ok() && c.Parametrage == NomParametrageTemporaire) {
        for (int p = 1; p <= 4; ++p) {
            c.Ordre[p] = l.Entier();
            l.Exiger(c.Ordre[p] >= 0 && c.Ordre[p] <= Mode::Plaques);
        }
        const std::int16_t total = l.Entier();
        l.Exiger(total >= 0 && total <= 40);
        for (int k = 0; l.Ok() && k < total; ++k) {
            std::optional<LecteurEnregistrement> r = l.Suivant();
            if (!r) break;
            MeilleurScore e;
            e.Nom = r->Texte();
            e.Score = r->Long();
            e.Duree = r->Long();
            const std::int16_t niveau = r->Entier();
            l.Controler(*r);
            l.Exiger(niveau >= NiveauJeu::Facile && niveau <= NiveauJeu::Expert);
            if (!l.Ok()) break;
            l.Exiger(c.Nombres[niveau] < 10);
            if (!l.Ok()) break;
            c.Scores[niveau][++c.Nombres[niveau]] = e;
        }
    }
    c.Etape = l.Entier();
    l.Exiger(EnEtape(c.Etape));
    c.Joueur = l.Texte();
    c.Niveau = l.Entier();
    l.Exiger(c.Niveau >= NiveauJeu::Facile && c.Niveau <= NiveauJeu::Expert);
    c.Apprentissage = l.Booleen();
    c.Score = l.Long();
    // A game goes on only while its score is above zero, and starts at the
    // top score.
    l.Exiger(c.Score > 0 && c.Score <= ScoreMaximal);
    // Each canton once: the count of cantons still to find follows the flags.
    std::array<bool, NombreCantons + 1> vu{};
    for (int i = 1; l.Ok() && i <= NombreCantons; ++i) {
        std::optional<LecteurEnregistrement> r = l.Suivant();
        if (!r) break;
        const std::int16_t n = r->Entier();
        c.Etats[i].NumeroPays = n;
        c.Etats[i].Trouve = r->Booleen();
        l.Controler(*r);
        l.Exiger(n >= 1 && n <= NombreCantons && !vu[n]);
        if (l.Ok()) vu[n] = true;
    }
    for (int i = 1; i <= NombreCantons; ++i)
        for (int s = 0; s <= 4; ++s) {
            c.TrouveEtape[i][s] = l.Booleen();
            c.Pertes[i][s] = l.Long();
        }
    c.Duree = l.Long();
    if (!l.Ok()) return std::nullopt;
    return c;
}

// The order of the steps matters: the mode and level first, then the board,
// then the found flags of the file, which the board set-up would overwrite.
void Application(const ContenuPartie& c) {
    EffacementMeilleursScores();
    FichierParametrage = c.Parametrage;
    if (FichierParametrage != NomParametrageTemporaire) {
        ChargementParametrage();
    } else {
        // The exclusions in memory stay as they are.
        OrdreEtapes = c.Ordre;
        NombreScores = c.Nombres;
        MeilleursScores = c.Scores;
    }
    EtapeEnCours = c.Etape;
    Joueur = c.Joueur;
    Niveau = c.Niveau;
    Apprentissage = c.Apprentissage;
    PartieHorsClassement = Apprentissage;
    MiseEnPlaceEtape();
    AucuneReponse = false;
    Score = c.Score;
    RestantATrouver = NombreCantons;
    for (int i = 1; i <= NombreCantons; ++i) {
        const EtatPays& e = c.Etats[i];
        DonneesPays[e.NumeroPays].Trouve = e.Trouve;
        if (e.Trouve) --RestantATrouver;
    }
    for (int i = 1; i <= NombreCantons; ++i) {
        DonneesPays[i].TrouveEtape = c.TrouveEtape[i];
        DonneesPays[i].Pertes = c.Pertes[i];
    }
    DureePartie = c.Duree;
    for (std::int16_t i = 1; i <= NombreCantons; ++i) AffichageRond(i, false, 0, 0);
}

} // namespace

void SauvegardePartie() {
    if (!PartieEnCours()) return;
    if (PenalitesRestantes() <= 0) {
        FinPartiePerdue();
        return;
    }
    DureePartie = static_cast<std::int32_t>(std::nearbyint(Plateforme::Timer())) - DebutPartie;
    if (DureePartie < 0) DureePartie += SecondesParJour;
    ContexteDialogue = Contexte::Sauvegarde;
    TypeFichier = TypeDeFichier::Partie;
    AffichageSelectionPartie();
}

void ReprisePartie() {
    if (!ConfirmationAbandon()) return;
    ContexteDialogue = Contexte::Chargement;
    TypeFichier = TypeDeFichier::Partie;
    AffichageSelectionPartie();
    ConseilFicheVu = false;
    // A game the dialog restored runs at once; a game abandoned before it
    // cannot be played on.
    if (!PartieEnCours() && EnEtape(EtapeEnCours)) EtapeEnCours = Mode::Repos;
}

bool EcriturePartie(const QString& chemin) {
    QString dossier = RepertoireDuChemin(chemin);
    if (!EcriturePossible(dossier)) {
        // "Impossible d'écrire dans le répertoire spécifié !"
        Plateforme::MsgBox(Textes[119], Plateforme::Icone::Information, Textes[46]);
        return false;
    }
    // A game that would resume under another parametrisation is not saved.
    const QString parametrage = NomParametrageEnregistre(FichierParametrage);
    bool ok = !parametrage.isEmpty();
    if (ok) {
        // Written beside and renamed into place: a failed write leaves
        // nothing under the name.
        FichierEnregistrements f(chemin, LongueurEnregistrement,
                                 FichierEnregistrements::Mode::Remplacement);
        ok = f.Ouvert() && EcritureEnregistrements(f, parametrage);
        ok = f.Fermer() && ok;
    }
    if (!ok)
        // "Impossible d'écrire le fichier", then the file
        Plateforme::MsgBox(Textes[134] + u' ' + CheminAffiche(chemin),
                           Plateforme::Icone::Exclamation, Textes[46]);
    return ok;
}

bool CheminParametrageEnregistrable(const QString& chemin) {
    return !NomParametrageEnregistre(chemin).isEmpty();
}

bool LecturePartie(const QString& chemin) {
    FichierEnregistrements f(chemin, LongueurEnregistrement, FichierEnregistrements::Mode::Lecture);
    if (!f.Ouvert()) return false;
    std::optional<LecteurEnregistrement> r = f.Lire(1);
    if (!r) return false;
    const QString version = r->Texte();
    if (r->Erreur()) return false;
    if (version != VersionProgramme) {
        f.Fermer();
        // "Impossible de reprendre avec le jeu ", the version line, then " une partie..."
        Plateforme::MsgBox(Textes[104] + Textes[0] + Textes[105], Plateforme::Icone::Critique,
                           Textes[19]);
        return false;
    }
    const std::optional<ContenuPartie> c = LectureContenu(f);
    f.Fermer();
    if (!c) return false;
    Application(*c);
    return true;
}
