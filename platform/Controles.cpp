/*
 * Lays a thin set of free functions over Qt widgets: control geometry stays in pixels, while a
 * window's own geometry crosses into twips at the Fenetre accessors. Client sizes go through
 * ScaleHeight and TailleClient, which subtract and add the same menu bar height, so a size written
 * reads back to the whole pixel. The busy pointer's count and the list of open windows are shared
 * by the whole process and have no lock, as Qt widgets belong to the GUI thread. The two widget
 * classes handle their own painting, clicks and inner layout.
 */
#include "platform/Controles.h"

#include "platform/Ecran.h"
#include "platform/Fenetre.h"
#include "platform/X11.h"

#include <QApplication>
#include <QEventLoop>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace Plateforme {

int TwipsParPixelX() {
    return 15;
}
int TwipsParPixelY() {
    return 15;
}

int Left(const QWidget* c) {
    return c->x();
}
int Top(const QWidget* c) {
    return c->y();
}
int Width(const QWidget* c) {
    return c->width();
}
int Height(const QWidget* c) {
    return c->height();
}
void SetLeft(QWidget* c, int v) {
    c->move(v, c->y());
}
void SetTop(QWidget* c, int v) {
    c->move(c->x(), v);
}
void SetWidth(QWidget* c, int v) {
    c->resize(std::max(0, v), c->height());
}
void SetHeight(QWidget* c, int v) {
    c->resize(c->width(), std::max(0, v));
}
void Move(QWidget* c, int left, int top) {
    c->move(left, top);
}

bool Visible(const QWidget* c) {
    // isVisible() would also be false for a control whose window is not shown yet.
    return !c->isHidden();
}
void SetVisible(QWidget* c, bool visible) {
    c->setVisible(visible);
}
void ZOrder(QWidget* c) {
    c->raise();
}

namespace {
// Height of what a main window puts above its client area (the menu bar) at
// this width; the layout gives the menu bar the same height.
int HauteurMenu(const QWidget* f, int largeur) {
    const auto* m = qobject_cast<const QMainWindow*>(f);
    const QWidget* barre = m ? m->menuWidget() : nullptr;
    if (!barre || barre->isHidden()) return 0;
    // A menu bar may wrap onto more rows when narrow, hence the width. A negative answer means
    // that height does not depend on width, and the size hint serves instead.
    const int h = barre->heightForWidth(largeur);
    return h >= 0 ? h : barre->sizeHint().height();
}

bool TailleFixe(const QWidget* f) {
    return f->minimumSize() == f->maximumSize();
}

// The window takes the size that gives its client area this size.
void TailleClient(QWidget* f, int largeur, int hauteur) {
    // Clamped first, because the bar's height is worked out for this width. With a 22-pixel bar, a
    // 400 x 300 client area makes a 400 x 322 window.
    largeur = std::max(1, largeur);
    const QSize taille(largeur, std::max(1, hauteur) + HauteurMenu(f, largeur));
    // resize() is held within the minimum and maximum, so a fixed window changes size only if both
    // bounds move.
    if (TailleFixe(f))
        f->setFixedSize(taille);
    else
        f->resize(taille);
}
} // namespace

int FenetreLeft(const QWidget* f) {
    return f->frameGeometry().x() * TwipsParPixelX();
}
int FenetreTop(const QWidget* f) {
    return f->frameGeometry().y() * TwipsParPixelY();
}
int FenetreWidth(const QWidget* f) {
    return ScaleWidth(f) * TwipsParPixelX();
}
int FenetreHeight(const QWidget* f) {
    return ScaleHeight(f) * TwipsParPixelY();
}
void SetFenetreLeft(QWidget* f, int twips) {
    // The division drops the remainder: 100 twips move the window to pixel 6, which reads back as
    // 90.
    f->move(twips / TwipsParPixelX(), f->frameGeometry().y());
}
void SetFenetreTop(QWidget* f, int twips) {
    f->move(f->frameGeometry().x(), twips / TwipsParPixelY());
}
void SetFenetreWidth(QWidget* f, int twips) {
    // The client height is read at the old width, then the bar is added for the new one, so the
    // client area keeps its height when the menu rewraps.
    TailleClient(f, twips / TwipsParPixelX(), ScaleHeight(f));
}
void SetFenetreHeight(QWidget* f, int twips) {
    TailleClient(f, ScaleWidth(f), twips / TwipsParPixelY());
}
int ScaleWidth(const QWidget* f) {
    return f->width();
}
int ScaleHeight(const QWidget* f) {
    return f->height() - HauteurMenu(f, f->width());
}
int HautZoneClient(const QWidget* f) {
    return f->geometry().y() + HauteurMenu(f, f->width());
}

namespace {
// Rounded down, also below 0: a window larger than the screen by an odd
// number of pixels lies one pixel further up or left than it is over.
int MoitieEntiere(int v) {
    // For -3 this gives -2, where integer division would give -1.
    return static_cast<int>(std::floor(v / 2.0));
}
} // namespace

void CentrerFenetre(QWidget* f, int largeurEcran, int hauteurEcran) {
    const int tpp = TwipsParPixelX();
    SetFenetreTop(f, MoitieEntiere(hauteurEcran - ScaleHeight(f)) * tpp);
    SetFenetreLeft(f, MoitieEntiere(largeurEcran - ScaleWidth(f)) * tpp);
}

namespace {
// Ends the wait once the window's exposure has been handled, which draws it.
class AttenteExposition : public QObject {
  public:
    explicit AttenteExposition(QEventLoop* boucle) : boucle_(boucle) {}
    bool Vue() const { return vue_; }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Expose && !vue_ && static_cast<QWindow*>(o)->isExposed()) {
            vue_ = true;
            // The filter runs before the window handles the event, so quitting is queued until
            // that handling is over.
            QTimer::singleShot(0, boucle_, &QEventLoop::quit);
        }
        // Returning true would swallow the exposure, and the window would not draw itself.
        return false;
    }

  private:
    QEventLoop* boucle_;
    bool vue_ = false;
};
} // namespace

void DessinImmediat(QWidget* f, int delaiMs) {
    QWindow* fenetre = f->windowHandle();
    bool dessine = false;
    if (fenetre && !fenetre->isExposed()) {
        QEventLoop boucle;
        AttenteExposition attente(&boucle);
        fenetre->installEventFilter(&attente);
        // Bounds the wait if no exposure comes. The loop is the timer's context, so an early end
        // cancels it.
        QTimer::singleShot(delaiMs, &boucle, &QEventLoop::quit);
        // Clicks and keys stay queued, so no user action can re-enter the caller halfway through
        // its work.
        boucle.exec(QEventLoop::ExcludeUserInputEvents);
        fenetre->removeEventFilter(&attente);
        dessine = attente.Vue();
    }
    // Reached without a native window, when already exposed, or when the delay ran out.
    if (!dessine) f->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    X11::Synchroniser();
}

namespace {
int sabliers = 0;
}

void PointeurSablier() {
    // Calls nest: after two of these, one PointeurNormal leaves the hourglass up and the second
    // restores the pointer.
    if (sabliers++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
}
void PointeurNormal() {
    if (sabliers > 0 && --sabliers == 0) QApplication::restoreOverrideCursor();
}

namespace {
std::vector<QWidget*>& FenetresOuvertes() {
    static std::vector<QWidget*> fenetres;
    return fenetres;
}
} // namespace

void EnregistrerFenetre(QWidget* f) {
    auto& v = FenetresOuvertes();
    // Showing a window again registers it again; it keeps its first place.
    if (std::find(v.begin(), v.end(), f) == v.end()) v.push_back(f);
}
void RetirerFenetre(QWidget* f) {
    auto& v = FenetresOuvertes();
    // Compares addresses only and ignores an absent window, so closing and then destroying a
    // window may both call it.
    v.erase(std::remove(v.begin(), v.end(), f), v.end());
}
const std::vector<QWidget*>& Fenetres() {
    // This is the live list: closing a window during a loop over it invalidates the iterators.
    return FenetresOuvertes();
}

int IndexFenetre(const QString& nom) {
    // 0 also means a match in first place, so the result alone does not prove that the window
    // exists.
    int index = 0;
    const auto& v = FenetresOuvertes();
    for (int k = 0; k < static_cast<int>(v.size()); ++k)
        if (v[k]->objectName() == nom) index = k;
    return index;
}

Image::Image(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void Image::SetPicture(const QPixmap& p) {
    picture_ = p;
    // A null picture leaves the size alone. On a high-density picture, 200 pixels at ratio 2 give
    // a width of 100.
    if (!stretch_ && !p.isNull()) resize(p.deviceIndependentSize().toSize());
    update();
}

void Image::SetStretch(bool s) {
    // Does not resize by itself: the flag counts at the next SetPicture, so set it first.
    stretch_ = s;
    update();
}

void Image::mousePressEvent(QMouseEvent* e) {
    NoterPositionCurseur(e->globalPosition().toPoint());
    appuye_ = e->button() == Qt::LeftButton;
    e->accept();
}

void Image::mouseReleaseEvent(QMouseEvent* e) {
    NoterPositionCurseur(e->globalPosition().toPoint());
    // A click needs a left press and a left release inside the control; dragging off it cancels.
    const bool clic =
        appuye_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    appuye_ = false;
    e->accept();
    if (clic && Click) Click();
}

void Image::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter p(this);
    if (stretch_)
        p.drawPixmap(rect(), picture_);
    else
        p.drawPixmap(0, 0, picture_);
}

BoiteImage::BoiteImage(QWidget* parent, int bordure)
    : QFrame(parent), interieur_(new QWidget(this)), bordure_(bordure) {
    // A sunken panel whose frame is exactly `bordure` pixels wide.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(bordure);
    setMidLineWidth(0);
    setContentsMargins(0, 0, 0, 0);
    interieur_->move(bordure, bordure);
}

void BoiteImage::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    // With a border of 2, a 100 x 60 box leaves 96 x 56 inside; a box thinner than its borders
    // leaves 0.
    interieur_->setGeometry(bordure_, bordure_, std::max(0, width() - 2 * bordure_),
                            std::max(0, height() - 2 * bordure_));
}

bool LibelleEntier(const QPushButton* b) {
    QStyleOptionButton o;
    o.initFrom(b);
    o.rect = b->rect();
    o.text = b->text();
    const QRect zone = b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b);
    // Half the style's margin: room enough that the caption stands clear of
    // the frame, and the largest font that allows.
    int largeur = b->fontMetrics().horizontalAdvance(b->text()) +
                  b->style()->pixelMetric(QStyle::PM_ButtonMargin, &o, b) / 2;
    if (!b->icon().isNull()) largeur += b->iconSize().width() + 4;
    return largeur <= zone.width();
}

void AjustementLibelles(std::initializer_list<QPushButton*> boutons) {
    constexpr double Plancher = 6.5;
    // Each call starts again from the font the first button had before the
    // first call, so that a caption shortened by a language switch grows back.
    constexpr const char* Origine = "vorliaPoliceLibelles";
    if (boutons.size() == 0) return;
    QPushButton* premier = *boutons.begin();
    // The starting font is kept on the first button, so later calls for a row should list the same
    // button first.
    if (!premier->property(Origine).isValid()) premier->setProperty(Origine, premier->font());
    QFont f = premier->property(Origine).value<QFont>();
    for (QPushButton* b : boutons) b->setFont(f);
    const double depart = f.pointSizeF();
    auto entiers = [&] {
        return std::all_of(boutons.begin(), boutons.end(),
                           [](const QPushButton* b) { return LibelleEntier(b); });
    };
    // From 8 points it tries 7.5, 7 and 6.5, then stops even if a caption is still too wide. A
    // font sized in pixels reports -1 and is not reduced.
    for (double points = depart; !entiers() && points - 0.5 >= Plancher;) {
        points -= 0.5;
        f.setPointSizeF(points);
        for (QPushButton* b : boutons) b->setFont(f);
    }
}

Image* CopieImage(const Image* modele) {
    auto* copie = new Image(modele->parentWidget());
    copie->SetStretch(false);
    copie->SetPicture(modele->Picture());
    // Comes after SetPicture, which resizes the copy to its picture. The Click callback is not
    // copied.
    copie->setGeometry(modele->geometry());
    copie->setToolTip(modele->toolTip());
    copie->setVisible(!modele->isHidden());
    return copie;
}

} // namespace Plateforme
