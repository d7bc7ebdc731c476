#include "platform/Fenetre.h"

#include <QIcon>

namespace Plateforme {

int PixelsX(int twips) {
    return twips / TwipsParPixelX();
}
int PixelsY(int twips) {
    return twips / TwipsParPixelY();
}

void PlacerTwips(QWidget* c, int left, int top, int width, int height) {
    c->setGeometry(PixelsX(left), PixelsY(top), PixelsX(width), PixelsY(height));
}

bool AvecCaseFermeture(Cadre c) {
    return c == Cadre::AvecFermeture || c == Cadre::Outil || c == Cadre::Principal;
}

QWidget* DerniereFenetre(const QString& nom) {
    const auto& v = Fenetres();
    for (auto it = v.rbegin(); it != v.rend(); ++it)
        if ((*it)->objectName() == nom) return *it;
    return nullptr;
}

QFont Police(double points, bool gras, Famille famille) {
    static const char* const familles[] = {"DejaVu Sans", "DejaVu Sans Mono", "Times New Roman"};
    QFont f(QLatin1String(familles[static_cast<int>(famille)]));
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
    w->setAutoFillBackground(true);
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
        return Qt::Tool | titre | Qt::WindowCloseButtonHint;
    case Cadre::SansTitre:
        return genre | Qt::FramelessWindowHint;
    case Cadre::Principal:
        break;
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
    f->setObjectName(QString::fromUtf8(m.Nom));
    f->setWindowIcon(QIcon(QStringLiteral(":/images/icone.png")));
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
