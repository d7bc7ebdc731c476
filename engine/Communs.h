#pragma once
// The engine's shared state: the mode and the game, the texts of the current
// language, the settings read at start-up, files, folders and the screen.
// Every part of the program reads and writes it directly.

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// Modes of the main window; 1 to 4 are also the stage codes.
namespace Mode {
inline constexpr std::int16_t Repos = 0;
inline constexpr std::int16_t Cantons = 1;
inline constexpr std::int16_t Capitales = 2;
inline constexpr std::int16_t Drapeaux = 3;
inline constexpr std::int16_t Plaques = 4;
inline constexpr std::int16_t Definition = 5;
inline constexpr std::int16_t Presentation = 6;
inline constexpr std::int16_t Revision = 7;
} // namespace Mode

namespace NiveauJeu {
inline constexpr std::int16_t Aucun = 0;
inline constexpr std::int16_t Facile = 1;
inline constexpr std::int16_t Moyen = 2;
inline constexpr std::int16_t Difficile = 3;
inline constexpr std::int16_t Expert = 4;
} // namespace NiveauJeu

// What the file and folder dialogs are opened for.
namespace Contexte {
inline constexpr std::int16_t Sauvegarde = 1;
inline constexpr std::int16_t Chargement = 2;
inline constexpr std::int16_t SauvegardeInchangee = 3;
inline constexpr std::int16_t DossierInformation = 6;
inline constexpr std::int16_t DossierSauvegarde = 7;
} // namespace Contexte

namespace TypeDeFichier {
inline constexpr std::int16_t Partie = 4;      // ".CAS"
inline constexpr std::int16_t Parametrage = 5; // ".SCS"
} // namespace TypeDeFichier

inline constexpr int NombreCantons = 26;

struct DescriptionPays {
    std::int16_t ImageY = 0;
    std::int16_t ImageX = 0;
    bool Trouve = false;
    std::int16_t CapitaleY = 0;
    std::int16_t CapitaleX = 0;
    QString Nom;
    QString Capitale;
    bool Exclu = false;
    std::uint8_t Cadre = 0;
    std::array<std::int32_t, 5> Pertes{};
    std::array<bool, 5> TrouveEtape{};
};

struct MeilleurScore {
    QString Nom;
    std::int32_t Score = 0;
    std::int32_t Duree = 0;
};

// 01/01/1900 stands for no date.
inline const QDate PasDeDate{1900, 1, 1};

struct JeuSerie {
    QString Nom;
    QString Description;
    QString VersionInstallee;
    QDate DateInstallee = PasDeDate;
    QString DerniereVersion;
    QDate DateDerniereVersion = PasDeDate;
};

struct FicheInfo {
    QString Nom;
    QString Texte;
};

// A screen rectangle in pixels: left, top, right, bottom.
struct RectangleEcran {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
};

struct ModeAffichage {
    std::int32_t Largeur = 0;
    std::int32_t Hauteur = 0;
    std::int32_t Bits = 0;
};

// Start-up and window.
extern std::int16_t HauteurFenetre;
extern std::int16_t LargeurFenetre;
extern QString FinDeLigne;
extern QString CheminApplication;
extern std::int32_t LargeurEcran;
extern std::int32_t HauteurEcran;
extern std::int32_t CouleursEcran;
extern RectangleEcran ZoneTravail;
extern std::int32_t BasZoneTravail;
extern std::int16_t HauteurImageRecherchee;
extern std::int16_t LargeurImageRecherchee;
extern bool CartePleineLargeur;

// Sounds.
extern bool SonActif;
extern QString SonErreur;
extern QString SonBonneReponse;
extern QString SonGagne;
extern QString SonPerdu;
extern QString SonFiche;
// Plays one of the sounds above when sounds are on; never waits for it.
void JouerSon(const QString& son);

// Texts and languages.
extern QString VersionProgramme;
extern std::int16_t Langue;
extern std::int16_t NombreTextes;
extern std::uint8_t NombreLangues;
extern std::vector<QString> Textes;
extern std::vector<QString> FichierAide;
extern std::vector<QString> NomFichierInfo;
extern std::vector<QString> CheminFichierInfo;

// Settings and files.
extern QString Joueur;
extern QString RepertoireSauvegarde;
extern QString RepertoireInformation;
extern QString FichierParametrage;
extern QString FichierPoints;
extern std::int16_t ContexteDialogue;
extern std::int16_t TypeFichier;
extern bool DialogueValide;

// The mode and the game.
extern std::int16_t EtapeEnCours;
extern std::int16_t Niveau;
extern std::array<std::int16_t, 5> OrdreEtapes;
extern bool Apprentissage;
extern bool PartieHorsClassement;
extern std::int32_t Score;
// Where a game's score starts; a game lost or abandoned is rescored between
// its opposite and -1.
inline constexpr std::int32_t ScoreMaximal = 999999;
extern std::int16_t NombreErreurs;
extern std::int16_t PaysCherche;
extern std::int16_t RestantATrouver;
extern std::int16_t NombrePaysEnJeu;
extern std::int32_t DebutPartie;
extern std::int32_t DureePartie;
extern bool AucuneReponse;
extern bool PartieAchevee;
extern bool AssistanceUtilisee;
extern bool ConseilFicheVu;
extern std::int16_t RegionFiche;

// The mode and the game as in a program just started, with no game: every
// canton in play, unfound and without losses, the default stage order, no
// level, no question, nothing answered. Settings, texts, files and top tens
// are left as they are.
void RemiseAZeroJeu();

// Top tens: levels 1 to 4, ranks 1 to 10.
extern std::array<std::array<MeilleurScore, 11>, 5> MeilleursScores;
extern std::array<std::int16_t, 5> NombreScores;
extern std::int16_t NiveauAffiche;
extern bool AfficherBoutonStats;

// The series' titles, elements 1 to NombreJeux.
extern std::vector<JeuSerie> ListeJeux;
extern std::int16_t NombreJeux;

// Marker colour window.
extern std::int16_t CibleCouleur;

// Display modes found by the splash.
extern std::vector<ModeAffichage> ModesAffichage;
extern std::int16_t TailleModesAffichage;

// Parametrisation panel.
extern bool GrilleActive;
extern std::int32_t CodeGrille;
extern bool ParametrageSauvegarde;
extern bool ParametrageEstDefaut;
extern bool ParametrageParDefaut;

// The settings key of this title and of the series.
inline const QString CleProduit = QStringLiteral("HKEY_CURRENT_USER\\Software\\Orbelune\\Vorlia");
inline const QString CleFamille = QStringLiteral("HKEY_CURRENT_USER\\Software\\Orbelune");
// Value names: under the product key, and "date" under the series key; the
// title of each game of the series under its own key holds its "version".
namespace NomValeur {
inline const QString Version = QStringLiteral("version");
inline const QString Joueur = QStringLiteral("joueur");
inline const QString Langue = QStringLiteral("langue");
inline const QString Repertoire = QStringLiteral("répertoire");
inline const QString RepertoireInformation = QStringLiteral("répertoire information");
inline const QString FichierLancement = QStringLiteral("fichier de lancement");
// The maker's web site, where the list of the series' titles is fetched.
inline const QString Site = QStringLiteral("site");
// Followed by a message-box event's name: the user's sound for it, kept
// while the program has it blanked.
inline const QString CopieSon = QStringLiteral("son ");
inline const QString Date = QStringLiteral("date");
} // namespace NomValeur
// Default parameter file and the unsaved parametrisation.
inline const QString NomParametrageDefaut = QStringLiteral("VORLIA.SCS");
inline const QString NomParametrageTemporaire = QStringLiteral("~tmp.~cf");
