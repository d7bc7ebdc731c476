#pragma once
// Window and control conventions of the game over Qt Widgets: positions in
// pixels inside a window, a window's own geometry in twips, control arrays,
// stacking order, the busy pointer and the collection of open windows. The
// windows themselves are built with the kit of platform/Fenetre.h.

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QString>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <vector>

namespace Plateforme {

// Twips per pixel of this desktop, horizontally and vertically.
int TwipsParPixelX();
int TwipsParPixelY();

// Geometry of a control inside its container, in pixels.
int Left(const QWidget* c);
int Top(const QWidget* c);
int Width(const QWidget* c);
int Height(const QWidget* c);
void SetLeft(QWidget* c, int v);
void SetTop(QWidget* c, int v);
void SetWidth(QWidget* c, int v);
void SetHeight(QWidget* c, int v);
void Move(QWidget* c, int left, int top);

// A control's own visibility flag, whatever its container shows.
bool Visible(const QWidget* c);
void SetVisible(QWidget* c, bool visible);

// Brings a control in front of its siblings.
void ZOrder(QWidget* c);

// A top-level window's own position, in twips of the screen (outer frame
// included), and its size, in twips too, which is that of its client area:
// the frame and a main window's menu bar come on top, so the size holds with
// or without a window manager. ScaleWidth and ScaleHeight give the client
// area in pixels. A window fixed in size stays fixed at its new size.
int FenetreLeft(const QWidget* f);
int FenetreTop(const QWidget* f);
int FenetreWidth(const QWidget* f);
int FenetreHeight(const QWidget* f);
void SetFenetreLeft(QWidget* f, int twips);
void SetFenetreTop(QWidget* f, int twips);
void SetFenetreWidth(QWidget* f, int twips);
void SetFenetreHeight(QWidget* f, int twips);
int ScaleWidth(const QWidget* f);
int ScaleHeight(const QWidget* f);
// Screen top of the client area, in pixels.
int HautZoneClient(const QWidget* f);

// Centres a window's inner area on a screen of the given size (pixels), half
// the difference rounded down: a window larger than the screen starts off it.
void CentrerFenetre(QWidget* f, int largeurEcran, int hauteurEcran);

// Draws a window that has just been shown on the screen now, without waiting
// for the event loop: a window manager has it mapped first, for at most
// `delaiMs` milliseconds.
void DessinImmediat(QWidget* f, int delaiMs);

// Whether a button's caption is drawn whole inside its frame, clear of it.
bool LibelleEntier(const QPushButton* b);
// A row of buttons takes one font, the largest from the font they inherit
// down to a readable floor at which every caption is whole: the design
// sizes were made for a narrower font and for the shorter language.
void AjustementLibelles(std::initializer_list<QPushButton*> boutons);

// The hourglass pointer for the whole application.
void PointeurSablier();
void PointeurNormal();

// Open windows, in the order they were opened; a window registers itself
// when it is loaded and leaves the collection when it is unloaded.
void EnregistrerFenetre(QWidget* f);
void RetirerFenetre(QWidget* f);
const std::vector<QWidget*>& Fenetres();
// Position of the last open window called `nom`, 0 when there is none.
int IndexFenetre(const QString& nom);

// An image control: shows a picture at its own size (or stretched), lets
// clicks through to a callback and is transparent where its picture is.
class Image : public QWidget {
  public:
    explicit Image(QWidget* parent = nullptr);
    void SetPicture(const QPixmap& p);
    const QPixmap& Picture() const { return picture_; }
    // Stretched pictures fill the control; others resize it to the picture.
    void SetStretch(bool s);
    std::function<void()> Click;

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

  private:
    QPixmap picture_;
    bool stretch_ = false;
    bool appuye_ = false;
};

// A picture box: a framed container whose children are placed in its inner
// area and clipped by it.
class BoiteImage : public QFrame {
  public:
    BoiteImage(QWidget* parent, int bordure);
    QWidget* Interieur() const { return interieur_; }
    int Bordure() const { return bordure_; }

  protected:
    void resizeEvent(QResizeEvent* e) override;

  private:
    QWidget* interieur_;
    int bordure_;
};

// Copies a control's kind-specific look to a new element of its array.
Image* CopieImage(const Image* modele);

} // namespace Plateforme
