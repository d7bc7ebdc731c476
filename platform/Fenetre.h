#pragma once
// The window kit: what every window of the game shares, so that a window
// adds only its own controls and events.
//
// Use:
//
//   namespace {
//   // name, client area (twips), help topic (engine/ContextesAide.h), boxes
//   constexpr Plateforme::Modele ModeleStats{
//       "Stats", 6000, 4500, ContexteAide::Jeu, Plateforme::Cadre::SansFermeture};
//
//   class Stats : public Plateforme::Fenetre<QDialog> {   // or QWidget, QMainWindow
//     public:
//       explicit Stats(QWidget* parent) : Fenetre(ModeleStats, parent) {
//           Command1 = Controle<QPushButton>("Command1", 120, 3900, 990, 465);
//           connect(Command1, &QPushButton::clicked, this, [this] { accept(); });
//       }
//       QPushButton* Command1;
//   };
//   } // namespace
//
//   void AffichageStats() {
//       Stats f(FenetrePrincipale());
//       f.exec();
//   }
//
// - The model gives the object name, the client area and the design unit
//   (twips at 15 per pixel unless `Unite::Pixel`), the help topic that F1
//   opens in the window and in every control without one of its own, and
//   the title-bar boxes. The client area is fixed unless its size is 0 or
//   the window is resizable. Every window carries the game's icon.
// - Controle<T>(name, left, top, width, height) creates a child placed in the
//   window's design unit; Placer moves an existing one. Controls of a frame
//   or a picture box: Controle<T>(parent, name, ...).
// - Escape closes no window: a window that gives it a meaning handles it
//   itself (message boxes keep theirs).
// - A window without a close box ignores the window system's close requests
//   (close box, Alt+F4); only its own buttons close it (accept, reject,
//   close). A window with one closes on them: a dialog is rejected, nothing
//   else changes, unless the window overrides FermetureParLaCase (a close
//   box that acts like OK: do OK's work there and return true).
//   Dechargement runs before every closing that goes through (close box or
//   close()) and can keep the window open.
// - The window joins the collection of open windows when it is created and
//   leaves it when it closes or is destroyed; FenetreOuverte<T>(name) finds
//   the last open window of that name.
// - Couleurs and Police give the game's one set of colours and fonts; Fond
//   and Teinte apply them.

#include "platform/Aide.h"
#include "platform/Controles.h"

#include <QCloseEvent>
#include <QColor>
#include <QDialog>
#include <QFont>
#include <QKeyEvent>
#include <QPalette>
#include <QShowEvent>
#include <QString>
#include <QWidget>
#include <type_traits>

namespace Plateforme {

// Design units of a window's controls and client area.
enum class Unite { Twip, Pixel };

// Title-bar boxes.
enum class Cadre {
    SansFermeture, // caption only, no box
    AvecFermeture, // caption and close box
    Outil,         // small title bar with a close box
    SansTitre,     // no title bar at all
    Principal,     // an application window fixed in size: minimise and close
};

// Gives a window its title-bar boxes (before it is first shown): the flags,
// and on X11 the exact boxes asked of the window manager. A minimise or
// maximise box that a window manager draws on a window without one does
// nothing.
void FixerCadre(QWidget* f, Cadre c);
// The boxes given by FixerCadre; from the flags for any other window.
Cadre CadreDe(const QWidget* f);
// A close request of the window system to a window without a close box.
bool FermetureRefusee(const QWidget* f, const QCloseEvent* e);

struct Modele {
    const char* Nom;
    int Largeur = 0; // client area, in the design unit; 0: sized by the window
    int Hauteur = 0;
    int Aide = 0; // help topic, 0: none
    Cadre Boites = Cadre::SansFermeture;
    Unite Unites = Unite::Twip;
    bool Redimensionnable = false; // the client area is only the first size
};

bool AvecCaseFermeture(Cadre c);

// Design values to pixels.
int PixelsX(int twips);
int PixelsY(int twips);
// Places a control from design values in twips.
void PlacerTwips(QWidget* c, int left, int top, int width, int height);

// The last open window called `nom` when it is a T, null otherwise.
QWidget* DerniereFenetre(const QString& nom);
template <class T> T* FenetreOuverte(const QString& nom) {
    return dynamic_cast<T*>(DerniereFenetre(nom));
}

// The game's colours.
namespace Couleurs {
inline const QColor Parchemin{0xef, 0xe8, 0xd6}; // window ground
inline const QColor Sarcelle{0x2f, 0x5d, 0x62};  // headings
inline const QColor Encre{0x1d, 0x34, 0x37};     // text on parchment
inline const QColor Tableau{0x1f, 0x2a, 0x2e};   // scoreboard ground
inline const QColor Ambre{0xff, 0xd4, 0x5a};     // scoreboard digits
inline const QColor FondCadre{0xf6, 0xf1, 0xe3}; // inside a captioned frame
inline const QColor BordCadre{0xa8, 0x9a, 0x78}; // its border
inline const QColor BordCarte{0x4a, 0x3f, 0x2c}; // around the map
inline const QColor BordImage{0x7a, 0x6e, 0x55}; // around a picture box
inline const QColor FondImage{0xfb, 0xf8, 0xf0}; // inside a picture box
inline const QColor Lien{0, 0, 255};             // addresses
inline const QColor Alerte{255, 0, 0};           // warnings
} // namespace Couleurs

// The game's fonts.
enum class Famille { Texte, Chiffres, Titre };
QFont Police(double points, bool gras = false, Famille famille = Famille::Texte);
// A palette colour of a widget; Fond also has the widget fill its ground.
void Teinte(QWidget* w, QPalette::ColorRole role, const QColor& c);
void Fond(QWidget* w, const QColor& c);

namespace Kit {
Qt::WindowFlags Drapeaux(Cadre c, bool dialogue);
void Preparer(QWidget* f, const Modele& m);
void Placer(QWidget* c, Unite u, int left, int top, int width, int height);
} // namespace Kit

template <class Base> class Fenetre : public Base {
    static_assert(std::is_base_of_v<QWidget, Base>);

  public:
    explicit Fenetre(const Modele& m, QWidget* parent = nullptr) : Base(parent), modele_(m) {
        FixerCadre(this, m.Boites);
        Kit::Preparer(this, m);
        if constexpr (std::is_base_of_v<QDialog, Base>)
            QObject::connect(this, &QDialog::finished, this, [this] { RetirerFenetre(this); });
    }
    ~Fenetre() override { RetirerFenetre(this); }

    const Modele& ModeleFenetre() const { return modele_; }
    bool CaseFermeture() const { return AvecCaseFermeture(modele_.Boites); }

    // Places a control from design values in this window's unit.
    void Placer(QWidget* c, int left, int top, int width, int height) const {
        Kit::Placer(c, modele_.Unites, left, top, width, height);
    }
    template <class T> T* Controle(QWidget* parent, const char* nom, int l, int t, int w, int h) {
        auto* c = new T(parent);
        c->setObjectName(QString::fromUtf8(nom));
        Placer(c, l, t, w, h);
        return c;
    }
    template <class T> T* Controle(const char* nom, int l, int t, int w, int h) {
        return Controle<T>(this, nom, l, t, w, h);
    }

  protected:
    // The close box (or Alt+F4) of a window that has one; false keeps the
    // window open.
    virtual bool FermetureParLaCase() { return true; }
    // Any closing about to go through; false keeps the window open.
    virtual bool Dechargement() { return true; }

    void showEvent(QShowEvent* e) override {
        EnregistrerFenetre(this);
        Base::showEvent(e);
    }

    // A dialog would reject itself on Escape.
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Escape || e->matches(QKeySequence::Cancel)) {
            e->accept();
            return;
        }
        Base::keyPressEvent(e);
    }

    void closeEvent(QCloseEvent* e) override {
        if (e->spontaneous() && (!CaseFermeture() || !FermetureParLaCase())) {
            e->ignore();
            return;
        }
        if (!Dechargement()) {
            e->ignore();
            return;
        }
        Base::closeEvent(e);
        if (e->isAccepted()) RetirerFenetre(this);
    }

  private:
    Modele modele_;
};

} // namespace Plateforme
