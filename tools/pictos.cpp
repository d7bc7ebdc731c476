/*
 * Draws buttons, markers and small pictures with QPainter and returns them as QImage values. All
 * but Patience start from a transparent image made by Vide, directly or through Rond, and set up
 * their painter with Peintre; later shapes cover earlier ones, so the order of drawing matters.
 * Boutons collects the button pictures under relative file names, while Patience and Icone work
 * from a picture supplied by the caller. Coordinates are in pixels with y pointing down, either
 * fixed for one size or derived from a side length.
 */
#include "pictos.h"

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

namespace Contenu {

namespace {

// Outline shared by the discs of Rond; its alpha of 230 lets a little of the background through.
const QColor Contour(40, 30, 44, 230);

// The fill is needed because a QImage created from a size holds uninitialised pixels.
QImage Vide(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}

// Render hints belong to a painter, not to the image, so this is called for each new one.
void Peintre(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

// A glossy disc with a cross, for the close buttons.
QImage Fermeture(int cote) {
    QImage img = Vide(cote, cote);
    QPainter p(&img);
    Peintre(p);
    // Leaves a pixel of margin. For cote = 32, r is 15; the circle drawn at 14.5 with a 1-pixel
    // pen reaches exactly 15 of the 16 available.
    const double r = cote / 2.0 - 1;
    const QPointF c(cote / 2.0, cote / 2.0);
    // The gradient's centre sits up and to the left, so the disc looks lit from there and darkens
    // towards the lower right.
    QRadialGradient g(c - QPointF(r * 0.35, r * 0.4), r * 1.5);
    g.setColorAt(0, QColor(255, 120, 110));
    g.setColorAt(0.5, QColor(214, 30, 34));
    g.setColorAt(1, QColor(140, 10, 16));
    p.setBrush(g);
    p.setPen(QPen(QColor(90, 8, 12), 1));
    p.drawEllipse(c, r - 0.5, r - 0.5);
    const double k = r * 0.42;
    // The stroke grows with the button, about 3.6 pixels at 32, but keeps at least 2 so the cross
    // stays legible when small.
    p.setPen(QPen(Qt::white, std::max(2.0, cote / 9.0), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-k, -k), c + QPointF(k, k));
    p.drawLine(c + QPointF(k, -k), c + QPointF(-k, k));
    return img;
}

// One drawing for both states: allumee changes the colours and adds the halo and rays, while the
// bulb keeps its place, so the two pictures can be swapped without a jump.
QImage Ampoule(bool allumee) {
    QImage img = Vide(40, 36);
    QPainter p(&img);
    Peintre(p);
    const QPointF c(20, 13.5);
    // Drawn first, so that the glass covers the middle of the halo.
    if (allumee) {
        QRadialGradient halo(c, 19);
        halo.setColorAt(0, QColor(255, 240, 120, 200));
        halo.setColorAt(0.6, QColor(255, 220, 60, 70));
        halo.setColorAt(1, QColor(255, 220, 60, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(c, 19, 17);
        p.setPen(QPen(QColor(236, 160, 20), 1.6, Qt::SolidLine, Qt::RoundCap));
        for (int k = 0; k < 7; ++k) {
            // Seven rays from pi to 2 pi in steps of 30 degrees. With y pointing down, this is the
            // upper half: k = 3 gives 1.5 pi, straight up.
            const double a = std::numbers::pi * (1.0 + k / 6.0);
            p.drawLine(c + QPointF(12.5 * std::cos(a), 12.5 * std::sin(a)),
                       c + QPointF(17 * std::cos(a), 17 * std::sin(a)));
        }
    }
    QPainterPath verre;
    verre.addEllipse(c, 9, 9);
    verre.addRect(15.5, 18, 9, 7);
    // Turns the overlapping circle and neck into a path without crossing edges before it is filled
    // and outlined.
    verre = verre.simplified();
    QRadialGradient g(c - QPointF(3, 3), 12);
    if (allumee) {
        g.setColorAt(0, QColor(255, 255, 230));
        g.setColorAt(0.5, QColor(255, 236, 90));
        g.setColorAt(1, QColor(240, 180, 30));
    } else {
        g.setColorAt(0, QColor(255, 255, 255));
        g.setColorAt(0.6, QColor(220, 224, 230));
        g.setColorAt(1, QColor(170, 176, 186));
    }
    p.setBrush(g);
    p.setPen(QPen(allumee ? QColor(170, 110, 10) : QColor(110, 114, 124), 1));
    p.drawPath(verre);
    // Filament.
    p.setBrush(Qt::NoBrush);
    // Drawn over the glass. The wire starts and ends at y = 24, just inside the neck, whose lower
    // edge at 25 meets the screw base.
    p.setPen(QPen(allumee ? QColor(200, 90, 0) : QColor(120, 120, 126), 1));
    QPainterPath fil(QPointF(17, 24));
    fil.lineTo(17.5, 15);
    fil.quadTo(20, 11, 22.5, 15);
    fil.lineTo(23, 24);
    p.drawPath(fil);
    // Screw base.
    QLinearGradient m(15, 0, 25, 0);
    // Dark, light, dark from left to right makes the flat rectangle look like a cylinder.
    m.setColorAt(0, QColor(120, 120, 126));
    m.setColorAt(0.5, QColor(225, 225, 230));
    m.setColorAt(1, QColor(110, 110, 118));
    p.setBrush(m);
    p.setPen(QPen(QColor(70, 70, 78), 0.8));
    p.drawRoundedRect(QRectF(15, 25, 10, 7), 1.5, 1.5);
    p.drawLine(QPointF(15.3, 27.3), QPointF(24.7, 27.3));
    p.drawLine(QPointF(15.3, 29.6), QPointF(24.7, 29.6));
    p.setBrush(QColor(60, 60, 66));
    p.drawEllipse(QPointF(20, 33), 2.2, 1.6);
    return img;
}

QImage Passe() {
    QImage img = Vide(40, 36);
    QPainter p(&img);
    Peintre(p);
    // The gradient is fixed in image coordinates, so both triangles and the bar take the same
    // shade at the same height.
    QLinearGradient g(0, 6, 0, 30);
    g.setColorAt(0, QColor(120, 210, 130));
    g.setColorAt(1, QColor(20, 130, 60));
    p.setBrush(g);
    p.setPen(QPen(QColor(10, 70, 30), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The first triangle's tip reaches x = 18 and the second starts at 16, so the second, drawn
    // later, overlaps it. Its own tip at 29 stops just short of the bar at 30.
    for (double x : {5.0, 16.0}) {
        QPainterPath t(QPointF(x, 8));
        t.lineTo(x + 13, 18);
        t.lineTo(x, 28);
        t.closeSubpath();
        p.drawPath(t);
    }
    p.drawRoundedRect(QRectF(30, 8, 5, 20), 1.2, 1.2);
    return img;
}

QImage Statistiques(int cote) {
    QImage img = Vide(cote, cote);
    QPainter p(&img);
    Peintre(p);
    const QRectF feuille(1.5, 1.5, cote - 3, cote - 3);
    p.setPen(QPen(QColor(80, 90, 110), 1));
    p.setBrush(QColor(252, 252, 246));
    p.drawRect(feuille);
    p.setPen(QPen(QColor(150, 190, 230), 0.7));
    // Grid lines an eighth of the side apart: for 32 they fall at 5.5, 9.5 and so on up to 29.5.
    // Starting one step in avoids drawing over the sheet's own border.
    for (double v = 1.5 + cote / 8.0; v < cote - 2; v += cote / 8.0) {
        p.drawLine(QPointF(v, 2), QPointF(v, cote - 2));
        p.drawLine(QPointF(2, v), QPointF(cote - 2, v));
    }
    // Axes and curve are laid out on a 32-pixel square and scaled from there, pen widths included.
    const double k = cote / 32.0;
    p.setPen(QPen(QColor(40, 40, 60), 1.2 * k));
    p.drawLine(QPointF(5 * k, 4 * k), QPointF(5 * k, 27 * k));
    p.drawLine(QPointF(5 * k, 27 * k), QPointF(28 * k, 27 * k));
    p.setPen(QPen(QColor(210, 30, 40), 2.0 * k, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Smaller y is higher, so the curve climbs from 22 to 6 with two dips on the way.
    const QPointF points[] = {{6 * k, 22 * k},  {11 * k, 17 * k}, {15 * k, 19 * k},
                              {20 * k, 10 * k}, {24 * k, 13 * k}, {28 * k, 6 * k}};
    p.drawPolyline(points, 6);
    return img;
}

QImage Disquette() {
    QImage img = Vide(36, 36);
    QPainter p(&img);
    Peintre(p);
    QPainterPath corps;
    corps.moveTo(4, 3);
    corps.lineTo(28, 3);
    // The cut upper right corner that makes the outline recognisable as a floppy disk.
    corps.lineTo(33, 8);
    corps.lineTo(33, 33);
    corps.lineTo(4, 33);
    corps.closeSubpath();
    QLinearGradient g(0, 3, 0, 33);
    g.setColorAt(0, QColor(70, 120, 200));
    g.setColorAt(1, QColor(26, 60, 130));
    p.setBrush(g);
    p.setPen(QPen(QColor(14, 30, 70), 1.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPath(corps);
    // The parts inside the body have no outline, so the pen stays off until the label's lines. The
    // slot comes after the metal plate it sits on.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 226, 236));
    p.drawRect(QRectF(10, 3.6, 15, 10));
    p.setBrush(QColor(40, 70, 130));
    p.drawRect(QRectF(19, 5, 4, 7));
    p.setBrush(QColor(250, 250, 246));
    p.drawRoundedRect(QRectF(8, 18, 21, 13), 1.5, 1.5);
    p.setPen(QPen(QColor(150, 160, 180), 0.8));
    for (double y : {22.0, 25.0, 28.0}) p.drawLine(QPointF(11, y), QPointF(26, y));
    return img;
}

// Points up at angle 0. Positive angles turn clockwise, because y points down, so 90 points right
// and -90 left.
QImage Triangle(int cote, double angle) {
    QImage img = Vide(cote, cote);
    QPainter p(&img);
    Peintre(p);
    // The origin moves to the centre before the rotation, so the triangle turns in place instead
    // of swinging about the image's corner.
    p.translate(cote / 2.0, cote / 2.0);
    p.rotate(angle);
    QPainterPath t(QPointF(0, -cote * 0.38));
    t.lineTo(cote * 0.4, cote * 0.3);
    t.lineTo(-cote * 0.4, cote * 0.3);
    t.closeSubpath();
    // Defined in the rotated coordinates, so the light end stays at the tip whichever way the
    // arrow points.
    QLinearGradient g(0, -cote * 0.4, 0, cote * 0.3);
    g.setColorAt(0, QColor(255, 232, 140));
    g.setColorAt(1, QColor(214, 150, 20));
    p.setBrush(g);
    p.setPen(QPen(QColor(90, 50, 10), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(t);
    return img;
}

QImage Stop(const QString& famille) {
    const int cote = 33;
    QImage img = Vide(cote, cote);
    QPainter p(&img);
    Peintre(p);
    QPolygonF octogone;
    for (int k = 0; k < 8; ++k) {
        // Starting at pi / 8 puts flat edges at the top, bottom and sides; starting at 0 would
        // stand the octagon on a corner.
        const double a = std::numbers::pi / 8 + k * std::numbers::pi / 4;
        octogone << QPointF(cote / 2.0 + 15.5 * std::cos(a), cote / 2.0 + 15.5 * std::sin(a));
    }
    p.setPen(QPen(QColor(110, 10, 14), 1));
    p.setBrush(Qt::white);
    p.drawPolygon(octogone);
    // Shrinks about the centre. QTransform applies the last call first: centre to the origin,
    // scale, then back. The red octagon's corners lie at 0.84 * 15.5 = 13.02 from the centre,
    // leaving the white one visible as a rim of about 2.5 pixels at the corners.
    QTransform t;
    t.translate(cote / 2.0, cote / 2.0);
    t.scale(0.84, 0.84);
    t.translate(-cote / 2.0, -cote / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(204, 22, 30));
    p.drawPolygon(t.map(octogone));
    QFont f(famille);
    // A size in pixels, so the word fits the sign whatever the screen resolution; a size in points
    // would vary with it.
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, cote, cote), Qt::AlignCenter, QStringLiteral("STOP"));
    return img;
}

QImage SousDossier() {
    QImage img = Vide(20, 20);
    QPainter p(&img);
    Peintre(p);
    QPainterPath d;
    d.moveTo(1.5, 4);
    d.lineTo(7, 4);
    d.lineTo(9, 6);
    d.lineTo(17.5, 6);
    d.lineTo(17.5, 16.5);
    d.lineTo(1.5, 16.5);
    d.closeSubpath();
    QLinearGradient g(0, 4, 0, 17);
    g.setColorAt(0, QColor(255, 224, 120));
    g.setColorAt(1, QColor(222, 166, 40));
    p.setBrush(g);
    p.setPen(QPen(QColor(130, 90, 10), 1));
    p.drawPath(d);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 140, 50));
    // The badge covers the folder's lower right corner and reaches 14.5 + 5 = 19.5, just inside
    // the 20-pixel image. The white plus follows so that it lies on top.
    p.drawEllipse(QPointF(14.5, 14.5), 5, 5);
    p.setPen(QPen(Qt::white, 1.8));
    p.drawLine(QPointF(14.5, 11.6), QPointF(14.5, 17.4));
    p.drawLine(QPointF(11.6, 14.5), QPointF(17.4, 14.5));
    return img;
}

QImage FermeturePalette() {
    QImage img = Vide(19, 19);
    QPainter p(&img);
    Peintre(p);
    QLinearGradient g(0, 0, 0, 19);
    g.setColorAt(0, QColor(240, 96, 80));
    g.setColorAt(1, QColor(170, 20, 24));
    p.setBrush(g);
    p.setPen(QPen(QColor(100, 10, 14), 1));
    // The half-pixel offset centres the 1-pixel outline on pixel rows and columns: it covers 0 to
    // 1 and 18 to 19, filling the image edge to edge without blurred sides.
    p.drawRoundedRect(QRectF(0.5, 0.5, 18, 18), 3.5, 3.5);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5.5, 5.5), QPointF(13.5, 13.5));
    p.drawLine(QPointF(13.5, 5.5), QPointF(5.5, 13.5));
    return img;
}

} // namespace

// The size is part of the declaration: an extra entry would not compile, while a missing one would
// leave an invalid QColor at the end. Any code that stores a position in this table depends on the
// order.
const QColor CouleursPalette[40] = {
    {0, 0, 0},       {153, 51, 0},    {51, 51, 0},     {0, 51, 0},      {0, 51, 102},
    {0, 0, 128},     {51, 51, 153},   {51, 51, 51},    {128, 0, 0},     {255, 102, 0},
    {128, 128, 0},   {0, 128, 0},     {0, 128, 128},   {0, 0, 255},     {102, 102, 153},
    {128, 128, 128}, {255, 0, 0},     {255, 153, 0},   {153, 204, 0},   {51, 153, 102},
    {51, 204, 204},  {51, 102, 255},  {128, 0, 128},   {153, 153, 153}, {255, 0, 255},
    {255, 204, 0},   {255, 255, 0},   {0, 255, 0},     {0, 255, 255},   {0, 204, 255},
    {153, 51, 102},  {192, 192, 192}, {255, 153, 204}, {255, 204, 153}, {255, 255, 153},
    {204, 255, 204}, {204, 255, 255}, {153, 204, 255}, {204, 153, 255}, {255, 255, 255},
};

QImage Rond(int largeur, int hauteur, const QColor& couleur) {
    QImage img = Vide(largeur, hauteur);
    QPainter p(&img);
    Peintre(p);
    // The smaller side sets the radius, so the shape stays a circle in an image that is not
    // square. For 7 x 8, r is 3 and the circle is drawn at 2.5.
    const double r = std::min(largeur, hauteur) / 2.0 - 0.5;
    const QPointF c(largeur / 2.0, hauteur / 2.0);
    // Discs this large get a shaded, ball-like look; below that there are too few pixels for a
    // gradient, so the plain colour is used.
    if (r > 5) {
        QRadialGradient g(c - QPointF(r * 0.35, r * 0.4), r * 1.4);
        g.setColorAt(0, couleur.lighter(150));
        g.setColorAt(0.45, couleur);
        g.setColorAt(1, couleur.darker(135));
        p.setBrush(g);
    } else {
        p.setBrush(couleur);
    }
    p.setPen(QPen(Contour, 1));
    p.drawEllipse(c, r - 0.5, r - 0.5);
    return img;
}

// Ring and arms are drawn first in wide, translucent white and then in narrower red, which leaves
// a pale edge that keeps the sight readable on dark and light backgrounds.
QImage Cible() {
    QImage img = Vide(23, 23);
    QPainter p(&img);
    Peintre(p);
    const QPointF c(11.5, 11.5);
    const QColor rouge(220, 20, 30);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 200), 3.2));
    p.drawEllipse(c, 8, 8);
    p.setPen(QPen(rouge, 1.8));
    p.drawEllipse(c, 8, 8);
    p.setPen(QPen(QColor(255, 255, 255, 200), 3));
    // The arms cross the ring and stop 5 pixels from the centre, so the spot aimed at stays free
    // around the dot.
    for (auto [a, b] : {std::pair{QPointF(11.5, 0.5), QPointF(11.5, 6.5)},
                        {QPointF(11.5, 16.5), QPointF(11.5, 22.5)},
                        {QPointF(0.5, 11.5), QPointF(6.5, 11.5)},
                        {QPointF(16.5, 11.5), QPointF(22.5, 11.5)}})
        p.drawLine(a, b);
    p.setPen(QPen(rouge, 1.4));
    // The outer ends are half a pixel shorter than the white ones, so the pale edge continues
    // round the tips.
    for (auto [a, b] : {std::pair{QPointF(11.5, 1), QPointF(11.5, 6.5)},
                        {QPointF(11.5, 16.5), QPointF(11.5, 22)},
                        {QPointF(1, 11.5), QPointF(6.5, 11.5)},
                        {QPointF(16.5, 11.5), QPointF(22, 11.5)}})
        p.drawLine(a, b);
    p.setPen(QPen(QColor(90, 0, 0), 0.8));
    p.setBrush(rouge);
    p.drawEllipse(c, 2.2, 2.2);
    return img;
}

// At 7 x 8 pixels this matches the marker for which Geographie::capitale gives the top-left
// corner; another size would no longer be centred on the capital.
QImage Pastille(const QColor& couleur) {
    QImage img = Rond(7, 8, couleur);
    // A white highlight would vanish on a white disc, so that one gets black.
    const bool blanc = couleur == QColor(Qt::white);
    const QRgb reflet = blanc ? qRgba(0, 0, 0, 255) : qRgba(255, 255, 255, 255);
    // Set directly rather than painted, so the two highlight pixels stay sharp, without
    // antialiasing.
    img.setPixel(5, 3, reflet);
    img.setPixel(5, 4, reflet);
    return img;
}

// The font family is used by the stop sign alone. The keys are relative paths with forward
// slashes, and the std::map hands them back sorted by name, not in the order below.
std::map<QString, QImage> Boutons(const QString& famillePolice) {
    std::map<QString, QImage> b;
    b[QStringLiteral("ampoule.png")] = Ampoule(true);
    b[QStringLiteral("gruge.png")] = Ampoule(false);
    b[QStringLiteral("passe.png")] = Passe();
    b[QStringLiteral("scores/fermer.png")] = Fermeture(32);
    b[QStringLiteral("scores/stats.png")] = Statistiques(32);
    b[QStringLiteral("edition/BTNUp.png")] = Triangle(25, 0);
    b[QStringLiteral("edition/BTNLeft.png")] = Triangle(25, -90);
    b[QStringLiteral("edition/BTNRight.png")] = Triangle(25, 90);
    b[QStringLiteral("edition/BTNDown.png")] = Triangle(25, 180);
    b[QStringLiteral("edition/BTNQuit.png")] = Stop(famillePolice);
    b[QStringLiteral("repertoires/sousdossier.png")] = SousDossier();
    b[QStringLiteral("stats/enregistrer.png")] = Disquette();
    b[QStringLiteral("stats/fermer.png")] = Fermeture(36);
    b[QStringLiteral("palette/fermer.png")] = FermeturePalette();
    return b;
}

QImage Patience(const QImage& carteVive) {
    QImage img(179, 125, QImage::Format_ARGB32);
    // White shows through wherever the map picture is transparent.
    img.fill(Qt::white);
    QPainter p(&img);
    Peintre(p);
    // The source is stretched to fill the frame whatever its proportions. A 652 x 456 map has a
    // ratio of 1.430 against 1.432 here, so it is barely distorted.
    p.drawImage(QRectF(0, 0, 179, 125), carteVive);
    p.setPen(QPen(QColor(60, 52, 64), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, 178, 124));
    return img;
}

// Only the mask's alpha is read, its colours being ignored: a picture without transparency would
// give a plain rectangle instead of a silhouette.
QImage Icone(const QImage& masquePays) {
    QImage img = Vide(64, 64);
    QPainter p(&img);
    Peintre(p);
    QLinearGradient fond(0, 0, 0, 64);
    fond.setColorAt(0, QColor(176, 214, 240));
    fond.setColorAt(1, QColor(110, 164, 210));
    p.setBrush(fond);
    p.setPen(QPen(QColor(40, 70, 110), 1.2));
    p.drawRoundedRect(QRectF(1, 1, 62, 62), 10, 10);
    // The country's silhouette, coloured like the land on the map.
    const QImage petit = masquePays.scaled(56, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Sized from the scaled mask, since keeping the proportions may leave it smaller than 56 x 40:
    // a 652 x 456 mask comes out about 39 high.
    QImage terre(petit.size(), QImage::Format_ARGB32);
    for (int y = 0; y < petit.height(); ++y)
        for (int x = 0; x < petit.width(); ++x)
            terre.setPixel(x, y, qRgba(196, 226, 160, qAlpha(petit.pixel(x, y))));
    // Centred across the icon, with a fixed top: a width of 56 gives x = 4.
    const QPointF o((64 - petit.width()) / 2.0, 16);
    // The shadow reuses the silhouette at three fifths of its alpha, so 255 becomes 153. It is
    // drawn first and slightly offset, which leaves it showing along the lower right edge.
    QImage ombre = terre;
    for (int y = 0; y < ombre.height(); ++y)
        for (int x = 0; x < ombre.width(); ++x)
            ombre.setPixel(x, y, qRgba(40, 50, 70, qAlpha(terre.pixel(x, y)) * 3 / 5));
    p.drawImage(o + QPointF(1.5, 1.5), ombre);
    p.drawImage(o, terre);
    // A marker pin on the capital of the heart of the country.
    const QPointF pointe(33, 38);
    // The outline starts at the tip, rises on the left, rounds the head and comes back down on the
    // right.
    QPainterPath epingle(pointe);
    epingle.cubicTo(pointe + QPointF(-4, -8), pointe + QPointF(-9, -12), pointe + QPointF(-9, -18));
    // The circle is centred 18 above the tip with radius 9, so the arc begins where the first
    // curve ended, at (24, 20), and no joining line appears. Qt counts angles anticlockwise, so
    // -180 sweeps over the top.
    epingle.arcTo(QRectF(pointe.x() - 9, pointe.y() - 27, 18, 18), 180, -180);
    epingle.cubicTo(pointe + QPointF(9, -12), pointe + QPointF(4, -8), pointe);
    epingle.closeSubpath();
    QRadialGradient g(pointe + QPointF(-3, -21), 12);
    g.setColorAt(0, QColor(255, 130, 120));
    g.setColorAt(1, QColor(190, 16, 24));
    p.setBrush(g);
    p.setPen(QPen(QColor(100, 8, 12), 1.1));
    p.drawPath(epingle);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    // Same centre as the head's arc, so the white eye sits in its middle.
    p.drawEllipse(pointe + QPointF(0, -18), 3.4, 3.4);
    return img;
}

} // namespace Contenu
