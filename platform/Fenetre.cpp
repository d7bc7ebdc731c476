/*
 * Builds the game's windows: sizes given in twips or pixels, fonts, colours and the choice of
 * title bar boxes. Kit::Preparer names, sizes and registers a window, while FixerCadre sets its Qt
 * flags, records the chosen frame as a property and attaches an event filter. That filter reads
 * the property back through CadreDe at each show and state change, to repeat the request to the
 * window manager and to reverse a state the frame does not allow. FermetureRefusee uses the same
 * property to judge a close event.
 */
#include "platform/Fenetre.h"

#include "platform/Images.h"
#include "platform/X11.h"

#include <QGuiApplication>
#include <QIcon>
#include <QTimer>
#include <QVariant>

namespace Plateforme {

int PixelsX(int twips) {
    return twips / TwipsParPixelX();
}
int PixelsY(int twips) {
    return twips / TwipsParPixelY();
}

void PlacerTwips(QWidget* c, int left, int top, int width, int height) {
    // Position and size are cut to whole pixels separately: a control at 10 twips and 20 wide gets
    // pixel 0 and a width of 1, although its right edge at 30 twips would be pixel 2.
    c->setGeometry(PixelsX(left), PixelsY(top), PixelsX(width), PixelsY(height));
}

bool AvecCaseFermeture(Cadre c) {
    return c == Cadre::AvecFermeture || c == Cadre::Outil || c == Cadre::Principal;
}

QWidget* DerniereFenetre(const QString& nom) {
    const auto& v = Fenetres();
    // Searches from the newest window back, so among several of one name the latest opened is
    // returned.
    for (auto it = v.rbegin(); it != v.rend(); ++it)
        if ((*it)->objectName() == nom) return *it;
    return nullptr;
}

QFont Police(double points, bool gras, Famille famille) {
    static const char* const familles[] = {"DejaVu Sans", "DejaVu Sans Mono", "Times New Roman"};
    QFont f{QLatin1String(familles[static_cast<int>(famille)])};
    f.setPointSizeF(points);
    f.setBold(gras);
    return f;
}

void Teinte(QWidget* w, QPalette::ColorRole role, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(role, c);
    w->setPalette(p);
}

void Fond(QWidget* w, const QColor& c) {
    Teinte(w, QPalette::Window, c);
    // Without this a child widget does not paint its Window colour and its parent shows through.
    w->setAutoFillBackground(true);
}

namespace {

const char* const ProprieteCadre = "vorliaCadre";

// Asks the window manager for the boxes each time the window is shown (the
// native window exists by then and is not mapped yet), and undoes what a
// window manager did through a box the window does not have.
class DemandeCadre : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        // The filter is installed only on the widget that is its parent, so the cast holds and the
        // filter is destroyed with the window.
        auto* f = static_cast<QWidget*>(o);
        const Cadre c = CadreDe(f);
        if (e->type() == QEvent::Show && c != Cadre::SansTitre) {
            // A message box fixes its size as it is shown.
            const bool fixe = f->minimumSize() == f->maximumSize() || f->inherits("QMessageBox");
            X11::DemanderCases(f, AvecCaseFermeture(c), c == Cadre::Principal, !fixe);
        }
        // No window of the game has a maximise box; only the main window can
        // be minimised.
        if (e->type() == QEvent::WindowStateChange) {
            Qt::WindowStates refuses = Qt::WindowMaximized;
            if (c != Cadre::Principal) refuses |= Qt::WindowMinimized;
            // The change is put off to the next turn of the event loop, so that the window is not
            // given a new state while it is still handling the last one. The window is the timer's
            // context, so nothing runs if it is destroyed first. Other state bits, such as full
            // screen, are kept.
            if (f->windowState() & refuses)
                QTimer::singleShot(
                    0, f, [f, refuses] { f->setWindowState(f->windowState() & ~refuses); });
        }
        return false;
    }
};

} // namespace

void FixerCadre(QWidget* f, Cadre c) {
    // Setting the flags hides a window that is already visible, so call this before showing it or
    // show it again afterwards. The dialog type is carried over from the current flags.
    f->setWindowFlags(Kit::Drapeaux(c, (f->windowFlags() & Qt::WindowType_Mask) == Qt::Dialog));
    f->setProperty(ProprieteCadre, static_cast<int>(c));
    const QString nom = QStringLiteral("vorliaDemandeCadre");
    // A second call changes the frame but must not add a second filter, so the existing one is
    // found by name.
    if (!f->findChild<QObject*>(nom, Qt::FindDirectChildrenOnly)) {
        auto* d = new DemandeCadre(f);
        d->setObjectName(nom);
        f->installEventFilter(d);
    }
}

Cadre CadreDe(const QWidget* f) {
    const QVariant v = f->property(ProprieteCadre);
    // The recorded choice comes first; the flags are examined only for windows that never went
    // through FixerCadre.
    if (v.isValid()) return static_cast<Cadre>(v.toInt());
    // Without customising, Qt gives a window every box and a dialog a close
    // box (a message box).
    const Qt::WindowFlags d = f->windowFlags();
    const Qt::WindowFlags genre = d & Qt::WindowType_Mask;
    const bool choisies = d & Qt::CustomizeWindowHint;
    // The order of the tests matters: a frameless window has no boxes whatever its other flags
    // say. A plain dialog passes the next two tests and ends as AvecFermeture, while a plain
    // window is taken as Principal.
    if (d & Qt::FramelessWindowHint) return Cadre::SansTitre;
    if (!choisies && genre == Qt::Window) return Cadre::Principal;
    if (choisies && !(d & Qt::WindowCloseButtonHint)) return Cadre::SansFermeture;
    return genre == Qt::Tool ? Cadre::Outil : Cadre::AvecFermeture;
}

bool FermetureRefusee(const QWidget* f, const QCloseEvent* e) {
    // Only a close request coming from the window system is spontaneous. The program's own call to
    // close is not refused, even for a window without a close box.
    return e->spontaneous() && !AvecCaseFermeture(CadreDe(f));
}

namespace Kit {

Qt::WindowFlags Drapeaux(Cadre c, bool dialogue) {
    const Qt::WindowFlags genre = dialogue ? Qt::Dialog : Qt::Window;
    const Qt::WindowFlags titre = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    switch (c) {
    case Cadre::SansFermeture:
        return genre | titre;
    case Cadre::AvecFermeture:
        return genre | titre | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    case Cadre::Outil:
        // A tool window keeps its own type, so the dialogue argument has no effect here, nor for
        // Principal.
        return Qt::Tool | titre | Qt::WindowCloseButtonHint;
    case Cadre::SansTitre:
        return genre | Qt::FramelessWindowHint;
    case Cadre::Principal:
        return Qt::Window | titre | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
               Qt::WindowCloseButtonHint;
    }
    return Qt::Window;
}

void Placer(QWidget* c, Unite u, int left, int top, int width, int height) {
    if (u == Unite::Pixel)
        c->setGeometry(left, top, width, height);
    else
        PlacerTwips(c, left, top, width, height);
}

void Preparer(QWidget* f, const Modele& m) {
    // DerniereFenetre and IndexFenetre find windows by this name.
    f->setObjectName(QString::fromUtf8(m.Nom));
    // Decoded once for every window.
    if (QGuiApplication::windowIcon().isNull())
        QGuiApplication::setWindowIcon(QIcon(Images::Image(QStringLiteral(":/images/icone.png"))));
    f->setWindowIcon(QGuiApplication::windowIcon());
    // A model with a zero size leaves the window's size alone. 4800 by 3600 twips give 320 by 240
    // pixels.
    if (m.Largeur > 0 && m.Hauteur > 0) {
        const QSize taille = m.Unites == Unite::Pixel
                                 ? QSize(m.Largeur, m.Hauteur)
                                 : QSize(PixelsX(m.Largeur), PixelsY(m.Hauteur));
        if (m.Redimensionnable)
            f->resize(taille);
        else
            f->setFixedSize(taille);
    }
    if (m.Aide != 0) Aide::FixerContexte(f, m.Aide);
    EnregistrerFenetre(f);
}

} // namespace Kit

} // namespace Plateforme
