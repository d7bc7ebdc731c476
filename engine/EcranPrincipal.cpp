/*
 * Builds the main window and carries it from creation to closing. The constructor makes the
 * controls area by area, then the parametrisation panel and the menus, and connects the handlers
 * last, because the connections use pointers that the earlier steps fill in. Loading waits for the
 * first setVisible(true), and the heavier canton pictures wait for ChargementImages. The first
 * paint after loading starts two timers, one for the sound player and one for the splash. Other
 * units reach the window through FenetrePrincipale, which may return null, and a closing passes
 * through Form_Unload, which can refuse it.
 */
#include "engine/EcranPrincipal.h"

#include "engine/Classement.h"
#include "engine/Commandes.h"
#include "engine/Communs.h"
#include "engine/ContextesAide.h"
#include "engine/Defilement.h"
#include "engine/Demarrage.h"
#include "engine/PanneauParametrage.h"
#include "engine/Pays.h"
#include "engine/Points.h"
#include "engine/Reponses.h"
#include "engine/Textes.h"
#include "platform/Aide.h"
#include "platform/Ecran.h"
#include "platform/Fenetre.h"
#include "platform/Images.h"
#include "platform/Son.h"
#include "platform/X11.h"
#include "storage/SonsSysteme.h"
#include "windows/Patience.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLayout>
#include <QMenuBar>
#include <QTimer>

namespace {

using Plateforme::BoiteImage;
using Plateforme::Image;

using Plateforme::Famille;
using Plateforme::Fond;
using Plateforme::Police;
using Plateforme::Teinte;
namespace Couleurs = Plateforme::Couleurs;

// Design values are twips; the window lays its controls out in pixels.
void Placer(QWidget* c, int left, int top, int width, int height) {
    Plateforme::PlacerTwips(c, left, top, width, height);
}

// The name is relative to the image folder and may hold a subfolder, as in "rond/ville.png".
QPixmap Ressource(const QString& nom) {
    return Plateforme::Images::Image(QStringLiteral(":/images/") + nom);
}

// A picture that only serves as a source for others: never shown.
Image* Source(QWidget* parent, const QString& nom, int largeur, int hauteur) {
    // The parent owns the image. An empty name leaves it without a picture but with its size set,
    // as for the flags, whose pictures come later from ChargementImages.
    auto* i = new Image(parent);
    if (!nom.isEmpty()) i->SetPicture(Ressource(nom));
    Placer(i, 0, 0, largeur, hauteur);
    i->hide();
    return i;
}

// A text field turned into a pure display: it takes neither focus nor typing, has no context menu
// and holds one character. Its width of 360 twips is also the step between neighbouring boxes in
// the callers, so changing one means changing the other.
QLineEdit* CaseChiffre(QWidget* parent, int left, int top) {
    auto* c = new QLineEdit(parent);
    c->setReadOnly(true);
    c->setFocusPolicy(Qt::NoFocus);
    c->setAlignment(Qt::AlignCenter);
    c->setMaxLength(1);
    c->setContextMenuPolicy(Qt::NoContextMenu);
    c->setFrame(false);
    c->setTextMargins(0, 0, 0, 0);
    QPalette p = c->palette();
    p.setColor(QPalette::Base, Couleurs::Tableau);
    p.setColor(QPalette::Text, Couleurs::Ambre);
    c->setPalette(p);
    c->setFont(Police(17, true, Famille::Chiffres));
    Placer(c, left, top, 360, 555);
    return c;
}

// A frame whose caption sits on its top edge, above the digit boxes laid
// over it.
QGroupBox* Cadre(QGroupBox* g) {
    // Narrow enough for the longest caption of both languages.
    QFont f = Police(7, true);
    f.setStretch(QFont::SemiCondensed);
    g->setFont(f);
    // The title is placed in the margin area, and the 6px top margin lowers the border so that the
    // caption sits across it.
    g->setStyleSheet(
        QStringLiteral("QGroupBox { color: %1; background: %2; border: 1px solid %3;"
                       " border-radius: 4px; margin-top: 6px; }"
                       "QGroupBox::title { subcontrol-origin: margin; left: 4px; padding: 0 2px; }")
            .arg(Couleurs::Sarcelle.name(), Couleurs::FondCadre.name(),
                 Couleurs::BordCadre.name()));
    return g;
}

// The sound player is loaded this long after the window is first drawn.
constexpr int DelaiLecteurSonMs = 1500;

// Reste(1..3), units first, over the remaining box.
constexpr int GaucheReste[] = {0, 1275, 915, 555};

} // namespace

// Sized by its layout once loaded.
constexpr Plateforme::Modele ModeleEcranPrincipal{"EcranPrincipal", 0, 0, ContexteAide::Jeu,
                                                  Plateforme::Cadre::Principal};

// With Charge, the last marker stands for the whole set: while rond[NombreCantons] is null the
// markers count as not created. During the window's own load that gives a plain null. At another
// moment a debug build stops at the assertion, and a build without assertions returns null, so
// callers test the result in either case.
EcranPrincipal* FenetrePrincipale(EtatEcran etat) {
    auto* e = Plateforme::FenetreOuverte<EcranPrincipal>(QStringLiteral("EcranPrincipal"));
    if (e && etat == EtatEcran::Charge && !e->rond[NombreCantons]) {
        // Only its own load may get this far before the markers exist.
        Q_ASSERT_X(e->EnChargement(), "FenetrePrincipale",
                   "the main window is needed before it has loaded");
        return nullptr;
    }
    return e;
}

// After the icon and the splash, the order follows the creation methods: the map and town marker
// of CreationCarte, the templates of CreationGabarits, then the miniatures, buttons and bulb of
// CreationPanneauJeu. A picture added to one of those methods belongs at the matching place here.
QStringList ImagesPremierEcran() {
    QStringList chemins{QStringLiteral(":/images/icone.png"),
                        QStringLiteral(":/images/patience.png")};
    for (const char* nom :
         {"carte.png", "rond/ville.png", "rond/pref.png", "rond/noir.png", "rond/jaune.png",
          "rond/rouge.png", "rond/cible.png", "miniature/6.png", "miniature/10.png",
          "miniature/23.png", "passe.png", "gruge.png", "ampoule.png"})
        chemins << QStringLiteral(":/images/") + QLatin1String(nom);
    return chemins;
}

// Does nothing without a main window or once ChargementImages has run. The paths for inv and
// drapeau must stay the same as those ChargementImages asks for, or the decoding ahead serves
// nothing. The country pictures follow the language current at the time of the call.
void PrevoirImagesDuJeu() {
    EcranPrincipal* e = FenetrePrincipale();
    if (!e || e->ImagesChargees()) return;
    QStringList chemins;
    for (int i = 1; i <= NombreCantons; ++i)
        chemins << QStringLiteral(":/images/inv/%1.png").arg(i)
                << QStringLiteral(":/images/drapeau/%1.png").arg(i) << CheminImagePays(Langue, i);
    Plateforme::Images::Prevoir(chemins);
}

// The order matters: the panel places its controls on Interieur, which CreationControles makes,
// and ConnexionCommandes dereferences the images, scroll bars and menu actions made before it.
EcranPrincipal::EcranPrincipal() : Fenetre(ModeleEcranPrincipal) {
    setFont(Police(9));
    CreationControles();
    CreationPanneauParametrage(*this);
    CreationMenus();
    ConnexionCommandes();
    // Its size comes from the layout alone: it cannot be resized or
    // maximised (its boxes come from the kit).
    setFixedSize(size());
}

EcranPrincipal::~EcranPrincipal() = default;

void EcranPrincipal::CreationControles() {
    // Created before the areas, which take it as their parent.
    Interieur = new QWidget(this);
    Fond(Interieur, Couleurs::Parchemin);
    setCentralWidget(Interieur);
    // Created in this order, later areas lie above earlier ones; the
    // parametrisation panel comes last, from its own unit.
    CreationCarte();
    CreationGabarits();
    CreationPanneauJeu();
}

// The map viewport and what lies on it, with its scroll bars.
void EcranPrincipal::CreationCarte() {
    Carte = new BoiteImage(Interieur, 2);
    // The frame shows as the box's ground around its inner area.
    Fond(Carte, Couleurs::BordCarte);
    Placer(Carte, 0, 75, 9840, 6840);
    QWidget* surCarte = Carte->Interieur();
    ImageRégion[0] = new Image(surCarte);
    ImageRégion[0]->SetPicture(Ressource(QStringLiteral("carte.png")));
    Placer(ImageRégion[0], 0, 0, 9780, 6840);
    // Element 0 of Pays and of rond is a hidden design that CreationRepere copies. Elements 1 and
    // up stay null until it runs, unlike inv, which is filled in the loop below.
    Pays[0] = new Image(surCarte);
    Pays[0]->hide();
    // The outlines exist from the start but without a picture until ChargementImages. Being
    // created after the map picture, they lie above it once shown.
    for (int i = 1; i <= NombreCantons; ++i) {
        inv[i] = new Image(surCarte);
        inv[i]->hide();
    }
    rond[0] = new Image(surCarte);
    rond[0]->SetPicture(Ressource(QStringLiteral("rond/ville.png")));
    Placer(rond[0], 0, 0, 105, 120);
    rond[0]->hide();

    // The bars lie just outside the viewport: the horizontal one starts at 75 + 6840 = 6915, under
    // its lower edge, and the vertical one at 9840, its right edge. Both start hidden.
    BarreH = new QScrollBar(Qt::Horizontal, Interieur);
    Placer(BarreH, 0, 6915, 9840, 225);
    BarreH->hide();
    BarreV = new QScrollBar(Qt::Vertical, Interieur);
    Placer(BarreV, 9840, 75, 210, 6840);
    BarreV->hide();
}

// The marker templates, never shown.
void EcranPrincipal::CreationGabarits() {
    RondVille = Source(Interieur, QStringLiteral("rond/ville.png"), 105, 120);
    RondPref = Source(Interieur, QStringLiteral("rond/pref.png"), 105, 120);
    Rondnoir = Source(Interieur, QStringLiteral("rond/noir.png"), 240, 240);
    Rondjaune = Source(Interieur, QStringLiteral("rond/jaune.png"), 300, 300);
    Rondrouge = Source(Interieur, QStringLiteral("rond/rouge.png"), 240, 240);
    Rondcible = Source(Interieur, QStringLiteral("rond/cible.png"), 345, 345);
    // The invisible controls of the web list.
    Inet1 = new Plateforme::TransfertInternet(this);
    Inet1->setObjectName(QStringLiteral("Inet1"));
    RichTextBox1 = new Plateforme::TexteRiche(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
}

// The question column, the remaining and score boxes, the pass and help
// buttons, and the hidden pictures the questions show.
void EcranPrincipal::CreationPanneauJeu() {
    QueFaire = new QLabel(Interieur);
    Fond(QueFaire, Couleurs::Sarcelle);
    Teinte(QueFaire, QPalette::WindowText, Qt::white);
    QueFaire->setFont(Police(11, true));
    QueFaire->setAlignment(Qt::AlignCenter);
    QueFaire->setTextFormat(Qt::PlainText);
    Placer(QueFaire, 10200, 75, 3000, 390);
    ElémentRecherché = new BoiteImage(Interieur, 1);
    Fond(ElémentRecherché, Couleurs::BordImage);
    Fond(ElémentRecherché->Interieur(), Couleurs::FondImage);
    Placer(ElémentRecherché, 10200, 540, 3000, 2820);
    ImageRecherchée = new Image(ElémentRecherché->Interieur());
    ImageRecherchée->SetStretch(true);
    Placer(ImageRecherchée, 0, 0, 3000, 2820);
    TexteAChercher = new QLabel(Interieur);
    Teinte(TexteAChercher, QPalette::WindowText, Couleurs::Encre);
    TexteAChercher->setFont(Police(10, true));
    TexteAChercher->setAlignment(Qt::AlignCenter);
    TexteAChercher->setWordWrap(true);
    TexteAChercher->setTextFormat(Qt::PlainText);
    Placer(TexteAChercher, 10200, 3435, 3000, 825);

    // The flags get their size here and their pictures in ChargementImages.
    for (int i = 1; i <= NombreCantons; ++i) drapeau[i] = Source(Interieur, QString(), 1875, 1875);
    // The other entries of miniature stay null, so an index must be 6, 10 or 23, or be tested
    // before use.
    for (int i : {6, 10, 23}) {
        miniature[i] = Source(Interieur, QStringLiteral("miniature/%1.png").arg(i), 0, 0);
        // The size comes from the picture itself, in pixels, and replaces the 0 by 0 given at
        // creation.
        miniature[i]->resize(miniature[i]->Picture().size());
    }
    DrapeauPays[0] = Source(Interieur, QString(), 1875, 1875);

    BoîteRestants = new QGroupBox(Interieur);
    Cadre(BoîteRestants);
    Placer(BoîteRestants, 480, 5115, 1635, 855);
    for (int k = 1; k <= 3; ++k) Reste[k] = CaseChiffre(Interieur, GaucheReste[k], 5340);
    BoîteScore = new QGroupBox(Interieur);
    Cadre(BoîteScore);
    Placer(BoîteScore, 465, 6045, 2640, 870);
    Digit[0] = CaseChiffre(Interieur, 510, 6270);
    // The index grows from right to left: Digit[1] is at 2670 and Digit[6] at 2670 - 360 * 5 =
    // 870. Digit[0], at 510, stands one step further left, so the seven boxes form an unbroken
    // row.
    for (int k = 1; k <= 6; ++k) Digit[k] = CaseChiffre(Interieur, 2670 - 360 * (k - 1), 6270);

    BoutonPasse = new QPushButton(Interieur);
    BoutonGruge = new QPushButton(Interieur);
    // Both buttons take the same place. BoutonGruge, created second, covers BoutonPasse while both
    // are visible, so code that shows one has to hide the other.
    for (auto [bouton, image] : {std::pair{BoutonPasse, "passe.png"}, {BoutonGruge, "gruge.png"}}) {
        bouton->setIcon(Ressource(QLatin1String(image)));
        bouton->setIconSize(QSize(40, 36));
        bouton->setFocusPolicy(Qt::NoFocus);
        Placer(bouton, 2235, 5295, 900, 675);
    }
    AmpouleAllumée = Source(Interieur, QStringLiteral("ampoule.png"), 600, 540);
}

// The order of the calls is the order on screen. Captions start empty and are filled by
// LibellesEcranPrincipal, which must run before the menus can be read. The language menu is the
// exception: its captions are fixed here and stay the same in whichever language is current.
void EcranPrincipal::CreationMenus() {
    QMenuBar* barre = menuBar();
    MenuFichier = barre->addMenu(QString());
    FichierNouveau = MenuFichier->addAction(QString());
    FichierEnregistrer = MenuFichier->addAction(QString());
    FichierLire = MenuFichier->addAction(QString());
    FichierVersion = MenuFichier->addAction(QString());
    FichierQuitter = MenuFichier->addAction(QString());

    MenuParamétrer = barre->addMenu(QString());
    MenuAfficheParamètres = MenuParamétrer->addAction(QString());
    MenuDéfaut = MenuParamétrer->addAction(QString());
    MenuRecharger = MenuParamétrer->addAction(QString());
    MenuDéfinir = MenuParamétrer->addAction(QString());
    Menuson = MenuParamétrer->addAction(QString());
    MenuCouleurCapitalesATrouver = MenuParamétrer->addAction(QString());
    MenuCouleurCapitalesTrouvées = MenuParamétrer->addAction(QString());
    MenuInf = MenuParamétrer->addAction(QString());
    MenuFerlimo = MenuParamétrer->addAction(QString());

    MenuScores = barre->addMenu(QString());
    ScoreEnCours = MenuScores->addAction(QString());
    ScoreFacile = MenuScores->addAction(QString());
    ScoreMoyen = MenuScores->addAction(QString());
    ScoreDifficile = MenuScores->addAction(QString());
    ScoreExpert = MenuScores->addAction(QString());
    MenuRazScores = MenuScores->addAction(QString());

    MenuRévision = barre->addAction(QString());

    MenuLangue = barre->addMenu(QStringLiteral("Langue / Sprache"));
    MenuFrançais = MenuLangue->addAction(QStringLiteral("Jouer en français"));
    MenuAllemand = MenuLangue->addAction(QStringLiteral("Auf deutsch spielen"));
    MenuAutreLangue = MenuLangue->addAction(QStringLiteral("Other language"));

    MenuAide = barre->addAction(QString());
    MenuAPropos = barre->addAction(QString());
}

void EcranPrincipal::ConnexionCommandes() {
    // The map picture and the canton outlines share one handler without arguments, so a click on
    // an outline is handled like a click on the bare map, not as a click on canton i.
    ImageRégion[0]->Click = [] { ClicCarte(); };
    for (int i = 1; i <= NombreCantons; ++i) inv[i]->Click = [] { ClicCarte(); };
    // The map follows a bar when its value changes, not while the thumb is
    // being dragged.
    BarreH->setTracking(false);
    BarreV->setTracking(false);
    // Passing the window as context ends the connection when the window is destroyed.
    connect(BarreH, &QScrollBar::valueChanged, this, [] { DefilementHorizontal(); });
    connect(BarreV, &QScrollBar::valueChanged, this, [] { DefilementVertical(); });
    connect(FichierQuitter, &QAction::triggered, this, [this] { FichierQuitter_Click(); });
    ConnexionMenusJeu(*this);
    ConnexionMenusParametrage(*this);
}

// Needs n from 1 to 26: the arrays hold 27 entries, and 0 is the design being copied. Call it once
// for a given n, since a second call would replace the stored pointers. A marker reports its own
// number to TraitementClicRegion, while the named picture passes its click on to the map. The
// lambda holds n by value, so it outlives this call.
void EcranPrincipal::CreationRepere(std::int16_t n) {
    rond[n] = Plateforme::CopieImage(rond[0]);
    rond[n]->Click = [n] { TraitementClicRegion(n, 0, 0); };
    Pays[n] = Plateforme::CopieImage(Pays[0]);
    Pays[n]->Click = [] { ClicCarte(); };
}

// The flag is set before the work, so a call made while the pictures load returns at once. The
// country pictures have their own procedure because they depend on the language: ChangementLangue
// runs it again without reloading outlines and flags.
void EcranPrincipal::ChargementImages() {
    if (imagesChargees_) return;
    imagesChargees_ = true;
    for (int i = 1; i <= NombreCantons; ++i) {
        inv[i]->SetPicture(Ressource(QStringLiteral("inv/%1.png").arg(i)));
        drapeau[i]->SetPicture(Ressource(QStringLiteral("drapeau/%1.png").arg(i)));
    }
    ChargementImagesPays();
}

// charge_ is set before Form_Load, so a setVisible(true) coming from within the load does not
// start it a second time. The base class shows the window after the load, so the player does not
// see it half built. Hiding a window that was not shown yet loads nothing.
void EcranPrincipal::setVisible(bool visible) {
    if (visible && !charge_) {
        charge_ = true;
        Form_Load();
    }
    Fenetre::setVisible(visible);
}

void EcranPrincipal::Form_Load() {
    // The menu bar takes its place before the viewport is measured on the
    // screen.
    create();
    // Polishing settles fonts and styles, and activating the layout then gives the controls their
    // geometry. Done later, the load would measure sizes that still change.
    ensurePolished();
    if (layout()) layout()->activate();
    // The shared screen size is stored before the initialisation starts.
    LargeurEcran = Plateforme::LargeurPixels();
    HauteurEcran = Plateforme::HauteurPixels();
    // Raised around the initialisation alone: in that span FenetrePrincipale(EtatEcran::Charge)
    // may find no markers and return null without stopping a debug build.
    enChargement_ = true;
    InitialisationEcranPrincipal();
    enChargement_ = false;
}

// Runs at each activation of the window, not just the first, so closing the splash is asked for
// again and again.
void EcranPrincipal::Form_Activate() {
    FermeturePatience();
}

// The system sounds are restored after the player has agreed to leave. A refusal returns true with
// nothing changed here.
bool EcranPrincipal::Form_Unload() {
    if (!ConfirmationAbandon()) return true;
    RestaurationSonsSysteme();
    return false;
}

void EcranPrincipal::FichierQuitter_Click() {
    if (ConfirmationAbandon()) close();
}

// Form_Unload returns true to cancel, and this method has the opposite sense: true lets the window
// close.
bool EcranPrincipal::Dechargement() {
    return !Form_Unload();
}

// The base class decides first whether the event is accepted. A refused closing leaves the splash
// alone.
void EcranPrincipal::closeEvent(QCloseEvent* e) {
    Fenetre::closeEvent(e);
    if (e->isAccepted()) FermeturePatience();
}

bool EcranPrincipal::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) Form_Activate();
    // Runs once, at the first paint after loading. dessine_ is set before the timers start, so
    // later paints do not start them again. With the window as context, a timer that fires after
    // its destruction does nothing. The zero delay puts the splash check after the current event,
    // when control is back in the event loop.
    if (e->type() == QEvent::Paint && charge_ && !dessine_) {
        dessine_ = true;
        // The sound player comes while the player looks at the window, so
        // that the first sound is not held up by loading it.
        QTimer::singleShot(DelaiLecteurSonMs, this, [] { Plateforme::Son::Precharger(); });
        // With no window manager nothing activates the window: the splash
        // goes once the window is drawn.
        QTimer::singleShot(0, this, [] {
            if (!Plateforme::X11::GestionnaireFenetres()) FermeturePatience();
        });
    }
    // The base class gets every event, including those acted on above, or the window would neither
    // paint nor react.
    return Fenetre::event(e);
}
