#include "platform/Controles.h"

#include "platform/Ecran.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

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
    return !c->isHidden();
}
void SetVisible(QWidget* c, bool visible) {
    c->setVisible(visible);
}
void ZOrder(QWidget* c) {
    c->raise();
}

namespace {
// Frame decorations around the inner geometry (title bar, borders).
QSize Decorations(const QWidget* f) {
    return f->frameGeometry().size() - f->geometry().size();
}
} // namespace

int FenetreLeft(const QWidget* f) {
    return f->frameGeometry().x() * TwipsParPixelX();
}
int FenetreTop(const QWidget* f) {
    return f->frameGeometry().y() * TwipsParPixelY();
}
int FenetreWidth(const QWidget* f) {
    return f->frameGeometry().width() * TwipsParPixelX();
}
int FenetreHeight(const QWidget* f) {
    return f->frameGeometry().height() * TwipsParPixelY();
}
void SetFenetreLeft(QWidget* f, int twips) {
    f->move(twips / TwipsParPixelX(), f->frameGeometry().y());
}
void SetFenetreTop(QWidget* f, int twips) {
    f->move(f->frameGeometry().x(), twips / TwipsParPixelY());
}
void SetFenetreWidth(QWidget* f, int twips) {
    const int w = twips / TwipsParPixelX() - Decorations(f).width();
    f->resize(std::max(1, w), f->height());
}
void SetFenetreHeight(QWidget* f, int twips) {
    const int h = twips / TwipsParPixelY() - Decorations(f).height();
    f->resize(f->width(), std::max(1, h));
}
int ScaleWidth(const QWidget* f) {
    return f->width();
}
int ScaleHeight(const QWidget* f) {
    return f->height();
}

void CentrerFenetre(QWidget* f, int largeurEcran, int hauteurEcran) {
    const int tpp = TwipsParPixelX();
    SetFenetreTop(f, ((hauteurEcran - ScaleHeight(f)) / 2) * tpp);
    SetFenetreLeft(f, ((largeurEcran - ScaleWidth(f)) / 2) * tpp);
}

namespace {
int sabliers = 0;
}

void PointeurSablier() {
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
    if (std::find(v.begin(), v.end(), f) == v.end()) v.push_back(f);
}
void RetirerFenetre(QWidget* f) {
    auto& v = FenetresOuvertes();
    v.erase(std::remove(v.begin(), v.end(), f), v.end());
}
const std::vector<QWidget*>& Fenetres() {
    return FenetresOuvertes();
}

int IndexFenetre(const QString& nom) {
    int index = 0;
    const auto& v = FenetresOuvertes();
    for (int k = 0; k < static_cast<int>(v.size()); ++k)
        if (v[k]->objectName() == nom) index = k;
    return index;
}

Image::Image(QWidget* parent) : QLabel(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void Image::SetPicture(const QPixmap& p) {
    picture_ = p;
    if (!stretch_ && !p.isNull()) resize(p.deviceIndependentSize().toSize());
    update();
}

void Image::SetStretch(bool s) {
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
    interieur_->setGeometry(bordure_, bordure_, std::max(0, width() - 2 * bordure_),
                            std::max(0, height() - 2 * bordure_));
}

DialogueSansFermeture::DialogueSansFermeture(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {}

void DialogueSansFermeture::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void DialogueSansFermeture::closeEvent(QCloseEvent* e) {
    if (e->spontaneous())
        e->ignore();
    else
        QDialog::closeEvent(e);
}

Image* CopieImage(const Image* modele) {
    auto* copie = new Image(modele->parentWidget());
    copie->SetStretch(false);
    copie->SetPicture(modele->Picture());
    copie->setGeometry(modele->geometry());
    copie->setToolTip(modele->toolTip());
    copie->setVisible(!modele->isHidden());
    return copie;
}

} // namespace Plateforme
