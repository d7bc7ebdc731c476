/*
 * Holds the single definition of the engine's shared variables, with the values they have before
 * any loading. RemiseAZeroJeu returns the game's part of them to those same values, so a new game
 * variable needs its reset there as well as its initial value here. JouerSon is the common gate
 * for sounds.
 */
#include "engine/Communs.h"

#include "engine/title/Titre.h"
#include "platform/Son.h"

std::int16_t HauteurFenetre = 0;
std::int16_t LargeurFenetre = 0;
QString FinDeLigne;
QString CheminApplication;
std::int32_t LargeurEcran = 0;
std::int32_t HauteurEcran = 0;
std::int32_t CouleursEcran = 0;
RectangleEcran ZoneTravail;
std::int32_t BasZoneTravail = 0;
std::int16_t HauteurImageRecherchee = 0;
std::int16_t LargeurImageRecherchee = 0;
bool CartePleineLargeur = false;

bool SonActif = true;
QString SonErreur;
QString SonBonneReponse;
QString SonGagne;
QString SonPerdu;
QString SonFiche;

QString VersionProgramme;
std::int16_t Langue = 0;
std::int16_t NombreTextes = 0;
std::uint8_t NombreLangues = 0;
std::vector<QString> Textes;
std::vector<QString> FichierAide;
std::vector<QString> NomFichierInfo;
std::vector<QString> CheminFichierInfo;

QString Joueur;
QString RepertoireSauvegarde;
QString RepertoireInformation;
QString FichierParametrage;
QString FichierPoints;
std::int16_t ContexteDialogue = 0;
std::int16_t TypeFichier = 0;
bool DialogueValide = false;

std::int16_t EtapeEnCours = 0;
std::int16_t Niveau = 0;
// Element 0 is a filler, so that stages 1 to 4 can be used directly as indexes.
std::array<std::int16_t, 5> OrdreEtapes{0, 1, 2, 3, 4};
bool Apprentissage = false;
bool PartieHorsClassement = false;
std::int32_t Score = 0;
std::int16_t NombreErreurs = 0;
std::int16_t PaysCherche = 0;
std::int16_t RestantATrouver = 0;
std::int16_t NombrePaysEnJeu = 0;
std::int32_t DebutPartie = 0;
std::int32_t DureePartie = 0;
bool AucuneReponse = true;
bool PartieAchevee = false;
bool AssistanceUtilisee = false;
bool ConseilFicheVu = false;
std::int16_t RegionFiche = 0;

// Row 0 and column 0 are spare, as levels and ranks count from 1.
std::array<std::array<MeilleurScore, 11>, 5> MeilleursScores;
std::array<std::int16_t, 5> NombreScores{};
std::int16_t NiveauAffiche = 0;
bool AfficherBoutonStats = false;

// Starts with one unused element, so the first title added lands at index 1.
std::vector<JeuSerie> ListeJeux(1);
std::int16_t NombreJeux = 0;

std::int16_t CibleCouleur = 0;

std::vector<ModeAffichage> ModesAffichage;
std::int16_t TailleModesAffichage = 0;

bool GrilleActive = false;
std::int32_t CodeGrille = 0;
bool ParametrageSauvegarde = false;
bool ParametrageEstDefaut = false;
bool ParametrageParDefaut = false;

void RemiseAZeroJeu() {
    // Only the progress of each canton is cleared; its name, capital and map position stay loaded.
    for (int i = 1; i <= NombreCantons; ++i) {
        DescriptionPays& p = DonneesPays[i];
        p.Exclu = false;
        p.Trouve = false;
        p.Pertes.fill(0);
        p.TrouveEtape.fill(false);
    }
    OrdreEtapes = {0, 1, 2, 3, 4};
    EtapeEnCours = Mode::Repos;
    Niveau = NiveauJeu::Aucun;
    Apprentissage = false;
    PartieHorsClassement = false;
    Score = 0;
    NombreErreurs = 0;
    PaysCherche = 0;
    RestantATrouver = 0;
    NombrePaysEnJeu = 0;
    DebutPartie = 0;
    DureePartie = 0;
    AucuneReponse = true;
    PartieAchevee = false;
    AssistanceUtilisee = false;
    ConseilFicheVu = false;
    RegionFiche = 0;
    NiveauAffiche = 0;
    AfficherBoutonStats = false;
}

void JouerSon(const QString& son) {
    // With sounds off the request is dropped, not kept for later.
    if (SonActif) Plateforme::Son::Jouer(son);
}
