#pragma once
// The main window: the map viewport with the canton pictures and markers, the
// question and score column, the parametrisation panel and the menus. Its
// event handlers hand over to the engine's procedures.

#include "platform/Fenetre.h"
#include "platform/Http.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <array>
#include <cstdint>

class EcranPrincipal : public Plateforme::Fenetre<QMainWindow> {
  public:
    EcranPrincipal();
    ~EcranPrincipal() override;

    // The inner area of the window, parent of every control below.
    QWidget* Interieur = nullptr;

    // Map viewport and what lies on it.
    Plateforme::BoiteImage* Carte = nullptr;
    std::array<Plateforme::Image*, 1> ImageRégion{};
    QScrollBar* BarreH = nullptr;
    QScrollBar* BarreV = nullptr;
    std::array<Plateforme::Image*, 27> Pays{};
    std::array<Plateforme::Image*, 27> inv{};
    std::array<Plateforme::Image*, 27> rond{};

    // Marker templates, never shown.
    Plateforme::Image* RondVille = nullptr;
    Plateforme::Image* RondPref = nullptr;
    Plateforme::Image* Rondnoir = nullptr;
    Plateforme::Image* Rondjaune = nullptr;
    Plateforme::Image* Rondrouge = nullptr;
    Plateforme::Image* Rondcible = nullptr;

    // Invisible: the transfer of the web list and the text it is read from.
    Plateforme::TransfertInternet* Inet1 = nullptr;
    Plateforme::TexteRiche* RichTextBox1 = nullptr;

    // Question column.
    QLabel* QueFaire = nullptr;
    QLabel* TexteAChercher = nullptr;
    Plateforme::BoiteImage* ElémentRecherché = nullptr;
    Plateforme::Image* ImageRecherchée = nullptr;
    std::array<Plateforme::Image*, 27> drapeau{};
    std::array<Plateforme::Image*, 27> miniature{}; // 6, 10 and 23 only
    std::array<Plateforme::Image*, 1> DrapeauPays{};
    QGroupBox* BoîteScore = nullptr;
    std::array<QLineEdit*, 7> Digit{};
    QGroupBox* BoîteRestants = nullptr;
    std::array<QLineEdit*, 4> Reste{}; // 1 to 3
    QPushButton* BoutonPasse = nullptr;
    QPushButton* BoutonGruge = nullptr;
    Plateforme::Image* AmpouleAllumée = nullptr;

    // Parametrisation panel.
    std::array<QLabel*, 14> LBLParam{};  // 1 to 13
    std::array<QCheckBox*, 19> Bouton{}; // 1 to 18
    std::array<QPushButton*, 3> BTN{};   // 1 to 2

    // Menus.
    QMenu* MenuFichier = nullptr;
    QAction* FichierNouveau = nullptr;
    QAction* FichierEnregistrer = nullptr;
    QAction* FichierLire = nullptr;
    QAction* FichierVersion = nullptr;
    QAction* FichierQuitter = nullptr;
    QMenu* MenuParamétrer = nullptr;
    QAction* MenuAfficheParamètres = nullptr;
    QAction* MenuDéfaut = nullptr;
    QAction* MenuRecharger = nullptr;
    QAction* MenuDéfinir = nullptr;
    QAction* Menuson = nullptr;
    QAction* MenuCouleurCapitalesATrouver = nullptr;
    QAction* MenuCouleurCapitalesTrouvées = nullptr;
    QAction* MenuInf = nullptr;
    QAction* MenuFerlimo = nullptr;
    QMenu* MenuScores = nullptr;
    QAction* ScoreEnCours = nullptr;
    QAction* ScoreFacile = nullptr;
    QAction* ScoreMoyen = nullptr;
    QAction* ScoreDifficile = nullptr;
    QAction* ScoreExpert = nullptr;
    QAction* MenuRazScores = nullptr;
    QAction* MenuRévision = nullptr; // a command of the menu bar itself
    QMenu* MenuLangue = nullptr;
    QAction* MenuFrançais = nullptr;
    QAction* MenuAllemand = nullptr;
    QAction* MenuAutreLangue = nullptr;
    QAction* MenuAide = nullptr;
    QAction* MenuAPropos = nullptr;

    // Marker n and named picture n, copies of the designed elements 0,
    // created when the window loads.
    void CreationRepere(std::int16_t n);

    // The pictures that nothing shows while the window is idle (outlines,
    // flags, named pictures): decoded when a mode other than idle is set up,
    // a board is drawn or a sheet opens; those decoded ahead
    // (PrevoirImagesDuJeu) are only taken. Does nothing the second time.
    void ChargementImages();
    bool ImagesChargees() const { return imagesChargees_; }

    // Showing the window the first time loads it first.
    void setVisible(bool visible) override;
    bool EnChargement() const { return enChargement_; }

    // Events.
    void Form_Load();
    void Form_Activate();
    // Returns true to cancel the closing.
    bool Form_Unload();
    void FichierQuitter_Click();

  protected:
    bool Dechargement() override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;

  private:
    bool charge_ = false;
    bool enChargement_ = false;
    bool imagesChargees_ = false;
    bool dessine_ = false;
    void CreationControles();
    void CreationCarte();
    void CreationGabarits();
    void CreationPanneauJeu();
    void CreationMenus();
    // Connects the menus, buttons and map controls to their handlers.
    void ConnexionCommandes();
};

// The main window, reached through the collection of open windows: null
// while it is not open (the engine then goes on without a display, as in its
// logic tests). When its canton pictures and markers are needed (`Charge`),
// asking before it has loaded and created them is a caller's fault, which
// stops a debug build; only its own load may ask that early, and gets null.
enum class EtatEcran { Ouvert, Charge };
EcranPrincipal* FenetrePrincipale(EtatEcran etat = EtatEcran::Ouvert);

// The resource paths of what the start-up shows (the window icon, the splash,
// then the main window's pictures), in the order they are asked for.
QStringList ImagesPremierEcran();
// Starts decoding the pictures a game needs and idle does not show, while
// the player is busy elsewhere (naming a new game).
void PrevoirImagesDuJeu();
