/*
 * Paints one square flag from its description: the field in the first tincture, then the division
 * chosen by name, then the optional charge, and last a thin dark frame over everything. Divisions
 * are drawn directly in flag pixels. Charges are built as paths around the origin at size 1,
 * joined and cut by the helpers, and brought to their place by a single transform. A name that
 * matches no branch throws, so a misspelt description stops the drawing instead of giving a plain
 * field.
 */
#include "drapeaux.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace Contenu {

namespace {

// A double on purpose: S / 2 is 62.5, where the integer constant would give 62.
constexpr double S = CoteDrapeau;
const QColor Trait(28, 24, 30);

// addPolygon leaves the path open; without closeSubpath the last side would miss its stroke when
// the charge is outlined.
QPainterPath Polygone(std::initializer_list<QPointF> pts) {
    QPainterPath p;
    p.addPolygon(QPolygonF(QList<QPointF>(pts)));
    p.closeSubpath();
    return p;
}

// Walks 2 * branches corners, alternately at r and 0.4 r, starting straight up because y grows
// downwards. With five points the step is 36 degrees: the first tip is at -90, the first hollow at
// -54.
QPainterPath Etoile(QPointF c, double r, int branches = 5) {
    QPainterPath p;
    for (int k = 0; k < 2 * branches; ++k) {
        const double a = -std::numbers::pi / 2 + k * std::numbers::pi / branches;
        const double rr = k % 2 ? r * 0.4 : r;
        const QPointF q(c.x() + rr * std::cos(a), c.y() + rr * std::sin(a));
        if (k == 0)
            p.moveTo(q);
        else
            p.lineTo(q);
    }
    p.closeSubpath();
    return p;
}

QPainterPath Cercle(QPointF c, double r) {
    QPainterPath p;
    p.addEllipse(c, r, r);
    return p;
}

QPainterPath Ovale(QPointF c, double rx, double ry) {
    QPainterPath p;
    p.addEllipse(c, rx, ry);
    return p;
}

// Boolean operations flatten curves with a fixed tolerance in path units: charges are
// designed at size 1, so they are combined at a hundred times that size.
QPainterPath Uni(const QPainterPath& a, const QPainterPath& b) {
    const QTransform haut = QTransform::fromScale(100, 100),
                     bas = QTransform::fromScale(0.01, 0.01);
    return bas.map(haut.map(a).united(haut.map(b)));
}

// The order matters: `b` is cut out of `a`.
QPainterPath Sans(const QPainterPath& a, const QPainterPath& b) {
    const QTransform haut = QTransform::fromScale(100, 100),
                     bas = QTransform::fromScale(0.01, 0.01);
    return bas.map(haut.map(a).subtracted(haut.map(b)));
}

// Merges the overlapping pieces of one path. A path is filled by the odd-even rule by default, so
// without this, places covered twice would show as holes.
QPainterPath Simple(const QPainterPath& a) {
    const QTransform haut = QTransform::fromScale(100, 100),
                     bas = QTransform::fromScale(0.01, 0.01);
    return bas.map(haut.map(a).simplified());
}

// A wavy line across the flag at height y, as a path closed downwards.
QPainterPath SousOndes(double y, double amplitude, int ondes) {
    // Sixty segments hold a whole number of waves, so the line starts and ends at height y. The
    // closing edge lies 2 below the flag, where it cannot be seen.
    QPainterPath p(QPointF(0, y));
    const int pas = 60;
    for (int k = 0; k <= pas; ++k) {
        const double x = S * k / pas;
        p.lineTo(x, y + amplitude * std::sin(2 * std::numbers::pi * ondes * k / pas));
    }
    p.lineTo(S, S + 2);
    p.lineTo(0, S + 2);
    p.closeSubpath();
    return p;
}

// A charge of size 1 centred on the origin; the caller scales and places it.
QPainterPath Meuble(const QString& forme) {
    QPainterPath p;
    if (forme == u"etoile") {
        // Moved down a little because a star reaches 0.5 above its centre but only about 0.4 below
        // it.
        p = Etoile({0, 0.03}, 0.5);
    } else if (forme == u"etoiles3") {
        // The three stars do not touch, so adding them to one path is enough and no union is
        // needed.
        p.addPath(Etoile({-0.27, -0.18}, 0.2));
        p.addPath(Etoile({0.27, -0.18}, 0.2));
        p.addPath(Etoile({0, 0.24}, 0.2));
    } else if (forme == u"cle") {
        QPainterPath anneau = Sans(Ovale({0, -0.3}, 0.19, 0.17), Ovale({0, -0.3}, 0.09, 0.08));
        QPainterPath tige;
        // The stem starts at -0.15, just inside the ring that ends at -0.13, so that the union
        // joins them into one outline.
        tige.addRect(-0.045, -0.15, 0.09, 0.63);
        tige.addRect(0.02, 0.26, 0.19, 0.07);
        tige.addRect(0.02, 0.38, 0.15, 0.07);
        tige.addRect(-0.09, -0.16, 0.18, 0.05);
        p = Uni(anneau, Simple(tige));
    } else if (forme == u"tour") {
        QPainterPath corps;
        corps.addRect(-0.26, -0.22, 0.52, 0.7);
        // The battlements start at -0.32, -0.08 and 0.16; the last ends at 0.32, flush with the
        // ledge below.
        for (int k = 0; k < 3; ++k) corps.addRect(-0.32 + k * 0.24, -0.42, 0.16, 0.22);
        corps.addRect(-0.32, -0.24, 0.64, 0.08);
        corps = Simple(corps);
        QPainterPath porte;
        porte.moveTo(-0.09, 0.48);
        porte.lineTo(-0.09, 0.26);
        // Starts at the left end of the circle, and the negative sweep runs clockwise over the
        // top, giving a round arch that ends at (0.09, 0.26).
        porte.arcTo(-0.09, 0.17, 0.18, 0.18, 180, -180);
        porte.lineTo(0.09, 0.48);
        porte.closeSubpath();
        porte.addRect(-0.04, -0.08, 0.08, 0.14);
        p = Sans(corps, porte);
    } else if (forme == u"poisson") {
        QPainterPath corps;
        corps.moveTo(-0.48, 0);
        corps.cubicTo(-0.3, -0.28, 0.12, -0.28, 0.26, 0);
        corps.cubicTo(0.12, 0.28, -0.3, 0.28, -0.48, 0);
        corps.closeSubpath();
        QPainterPath queue = Polygone({{0.18, 0}, {0.48, -0.2}, {0.42, 0}, {0.48, 0.2}});
        // The eye is a hole, so the field shows through it.
        p = Sans(Uni(corps, queue), Cercle({-0.3, -0.04}, 0.035));
    } else if (forme == u"roue") {
        p = Sans(Cercle({0, 0}, 0.48), Cercle({0, 0}, 0.38));
        QPainterPath rayons;
        rayons.addEllipse(QPointF(0, 0), 0.1, 0.1);
        // Each bar crosses the whole wheel, so eight bars 22.5 degrees apart make sixteen spokes.
        // Their ends at 0.42 lie within the rim, which runs from 0.38 to 0.48.
        for (int k = 0; k < 8; ++k) {
            QPainterPath r;
            r.addRect(-0.03, -0.42, 0.06, 0.84);
            QTransform t;
            t.rotate(22.5 * k);
            rayons = Uni(rayons, t.map(r));
        }
        p = Uni(p, rayons);
    } else if (forme == u"arbre") {
        QPainterPath a = Polygone({{0, -0.5},
                                   {0.2, -0.22},
                                   {0.1, -0.22},
                                   {0.3, 0.06},
                                   {0.16, 0.06},
                                   {0.4, 0.34},
                                   {-0.4, 0.34},
                                   {-0.16, 0.06},
                                   {-0.3, 0.06},
                                   {-0.1, -0.22},
                                   {-0.2, -0.22}});
        QPainterPath tronc;
        tronc.addRect(-0.07, 0.3, 0.14, 0.2);
        p = Uni(a, tronc);
    } else if (forme == u"croissant") {
        // The smaller disc sits higher and sticks out above the larger one, which leaves a
        // crescent with its horns upwards.
        p = Sans(Cercle({0, 0.04}, 0.44), Cercle({0, -0.12}, 0.38));
    } else if (forme == u"montagne") {
        // Three peaks, the middle one highest, on a common foot.
        p = Polygone({{-0.5, 0.3},
                      {-0.28, -0.06},
                      {-0.18, 0.06},
                      {0, -0.4},
                      {0.18, 0.06},
                      {0.28, -0.06},
                      {0.5, 0.3}});
    } else if (forme == u"fleur") {
        for (int k = 0; k < 5; ++k) {
            const double a = -std::numbers::pi / 2 + k * 2 * std::numbers::pi / 5;
            p = Uni(p, Cercle({0.25 * std::cos(a), 0.25 * std::sin(a)}, 0.2));
        }
        // Neighbouring petals overlap but leave a small angular gap in the middle, reaching about
        // 0.07. The disc of 0.1 replaces it with a round heart.
        p = Sans(p, Cercle({0, 0}, 0.1));
    } else if (forme == u"ancre") {
        QPainterPath a;
        a.addRect(-0.04, -0.34, 0.08, 0.78);
        a.addRect(-0.22, -0.24, 0.44, 0.07);
        QPainterPath arc;
        arc.moveTo(-0.36, 0.14);
        arc.quadTo(-0.3, 0.46, 0, 0.48);
        arc.quadTo(0.3, 0.46, 0.36, 0.14);
        // The curve is only a line; stroking turns it into an area 0.08 thick that can be joined
        // to the rest.
        QPainterPathStroker trait;
        trait.setWidth(0.08);
        a = Uni(a, trait.createStroke(arc));
        a = Uni(a, Polygone({{-0.44, 0.18}, {-0.3, 0.06}, {-0.28, 0.22}}));
        a = Uni(a, Polygone({{0.44, 0.18}, {0.3, 0.06}, {0.28, 0.22}}));
        const QPainterPath boucle = Sans(Cercle({0, -0.41}, 0.09), Cercle({0, -0.41}, 0.045));
        p = Uni(Simple(a), boucle);
    } else if (forme == u"couronne") {
        QPainterPath c = Polygone({{-0.44, 0.26},
                                   {-0.48, -0.2},
                                   {-0.24, 0.02},
                                   {0, -0.32},
                                   {0.24, 0.02},
                                   {0.48, -0.2},
                                   {0.44, 0.26}});
        c.addRect(-0.44, 0.26, 0.88, 0.12);
        // Body and foot share an edge at 0.26; merging them removes the line that the outline
        // would draw there.
        c = Simple(c);
        for (QPointF q : {QPointF(-0.48, -0.24), QPointF(0, -0.36), QPointF(0.48, -0.24)})
            c = Uni(c, Cercle(q, 0.06));
        p = c;
    } else if (forme == u"epi") {
        QPainterPath e;
        e.addRect(-0.025, -0.3, 0.05, 0.8);
        for (int k = 0; k < 4; ++k) {
            const double y = -0.3 + k * 0.17;
            for (int s : {-1, 1}) {
                QPainterPath g;
                g.addEllipse(QPointF(0, 0), 0.07, 0.13);
                QTransform t;
                // Qt applies the last call first: the grain turns about its own centre and then
                // moves beside the stem. Swapped, it would swing around the origin.
                t.translate(s * 0.08, y);
                t.rotate(s * 28);
                e = Uni(e, t.map(g));
            }
        }
        QPainterPath sommet;
        sommet.addEllipse(QPointF(0, -0.44), 0.06, 0.11);
        p = Uni(e, sommet);
    } else if (forme == u"anneau") {
        p = Sans(Cercle({0, 0}, 0.46), Cercle({0, 0}, 0.3));
    } else {
        throw std::runtime_error(("meuble inconnu : " + forme).toStdString());
    }
    return p;
}

} // namespace

QImage DessinDrapeau(const Blason& b) {
    QImage img(CoteDrapeau, CoteDrapeau, QImage::Format_ARGB32);
    // A missing tincture falls back to the last one given: with two, t(2) is the second. With
    // none, size() - 1 wraps to a huge value and at() throws.
    auto t = [&](std::size_t k) { return b.emaux.at(std::min(k, b.emaux.size() - 1)); };
    // Divisions paint only the parts that differ from this field.
    img.fill(t(0));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    auto remplir = [&](const QPainterPath& chemin, const QColor& c) {
        p.setBrush(c);
        p.drawPath(chemin);
    };
    const QString& d = b.partition;
    const double e = S / 5; // width of an ordinary
    // Nothing to add to the field, but the name needs its branch to stay clear of the throw at the
    // end.
    if (d == u"plein") {
    } else if (d == u"parti") {
        p.fillRect(QRectF(S / 2, 0, S / 2, S), t(1));
    } else if (d == u"coupe") {
        p.fillRect(QRectF(0, S / 2, S, S / 2), t(1));
    } else if (d == u"tranche") {
        remplir(Polygone({{0, 0}, {0, S}, {S, S}}), t(1));
    } else if (d == u"taille") {
        remplir(Polygone({{S, 0}, {S, S}, {0, S}}), t(1));
    } else if (d == u"ecartele") {
        p.fillRect(QRectF(S / 2, 0, S / 2, S / 2), t(1));
        p.fillRect(QRectF(0, S / 2, S / 2, S / 2), t(1));
    } else if (d == u"ecartele-sautoir") {
        remplir(Polygone({{0, 0}, {S / 2, S / 2}, {0, S}}), t(1));
        remplir(Polygone({{S, 0}, {S / 2, S / 2}, {S, S}}), t(1));
    } else if (d == u"fasce") {
        p.fillRect(QRectF(0, S / 3, S, S / 3), t(1));
    } else if (d == u"pal") {
        p.fillRect(QRectF(S / 3, 0, S / 3, S), t(1));
    } else if (d == u"bande" || d == u"barre") {
        // k is about 19.4, which makes the band 55 pixels across. Its ends pass through two
        // opposite corners at right angles to it, so both corners are covered and the excess is
        // clipped.
        const double k = e / std::sqrt(2.0) * 1.1;
        QPainterPath band = Polygone({{-k, k}, {k, -k}, {S + k, S - k}, {S - k, S + k}});
        // Mirrors x to S - x, which turns the band to the other diagonal.
        if (d == u"barre") band = QTransform(-1, 0, 0, 1, S, 0).map(band);
        remplir(band, t(1));
    } else if (d == u"chevron") {
        remplir(Polygone({{0, S * 0.82},
                          {S / 2, S * 0.3},
                          {S, S * 0.82},
                          {S, S * 0.82 + e * 1.15},
                          {S / 2, S * 0.3 + e * 1.15},
                          {0, S * 0.82 + e * 1.15}}),
                t(1));
    } else if (d == u"croix") {
        p.fillRect(QRectF(0, (S - e) / 2, S, e), t(1));
        p.fillRect(QRectF((S - e) / 2, 0, e, S), t(1));
    } else if (d == u"sautoir") {
        const double k = e / std::sqrt(2.0) * 0.95;
        // The two arms are filled separately; in one odd-even path their crossing would stay
        // empty.
        remplir(Polygone({{-k, k}, {k, -k}, {S + k, S - k}, {S - k, S + k}}), t(1));
        remplir(Polygone({{S + k, k}, {S - k, -k}, {-k, S - k}, {k, S + k}}), t(1));
    } else if (d == u"chef") {
        p.fillRect(QRectF(0, 0, S, S / 3), t(1));
    } else if (d == u"tierce-fasce") {
        p.fillRect(QRectF(0, S / 3, S, S / 3), t(1));
        // The extra pixel runs past the edge, so that rounding cannot let the field show along the
        // border.
        p.fillRect(QRectF(0, 2 * S / 3, S, S / 3 + 1), t(2));
    } else if (d == u"tierce-pal") {
        p.fillRect(QRectF(S / 3, 0, S / 3, S), t(1));
        p.fillRect(QRectF(2 * S / 3, 0, S / 3 + 1, S), t(2));
    } else if (d == u"fasce-ondee") {
        // Taking the area below the lower wave from the area below the upper one leaves a band
        // with parallel edges, around heights 47.5 and 77.5. These paths are already in pixels and
        // need no enlarging.
        remplir(SousOndes(S * 0.38, 5, 3).subtracted(SousOndes(S * 0.62, 5, 3)), t(1));
    } else if (d == u"coupe-ondee") {
        remplir(SousOndes(S / 2, 6, 3), t(1));
    } else if (d == u"bordure") {
        // Paints the border colour everywhere, then puts the field back inside a margin of one
        // eighth.
        p.fillRect(QRectF(0, 0, S, S), t(1));
        p.fillRect(QRectF(S / 8, S / 8, S * 3 / 4, S * 3 / 4), t(0));
    } else if (d == u"echiquete") {
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j)
                if ((i + j) % 2) p.fillRect(QRectF(i * S / 5, j * S / 5, S / 5, S / 5), t(1));
    } else if (d == u"pointe") {
        remplir(Polygone({{S * 0.08, S}, {S / 2, S * 0.34}, {S * 0.92, S}}), t(1));
    } else if (d == u"gironne") {
        // Turns of 0, 90, 180 and 270 degrees paint four of the eight wedges. The wedge is longer
        // than the half flag, so it always reaches the edge.
        for (int k = 0; k < 8; k += 2) {
            QTransform r;
            r.translate(S / 2, S / 2);
            r.rotate(45.0 * k);
            remplir(r.map(Polygone({{0, 0}, {0, -S}, {S, -S}})), t(1));
        }
    } else if (d == u"pairle") {
        QPainterPathStroker trait;
        trait.setWidth(e);
        trait.setCapStyle(Qt::SquareCap);
        // The arms start outside the picture with square caps, so that the corners and the lower
        // edge are fully covered.
        QPainterPath y(QPointF(-2, -2));
        y.lineTo(S / 2, S * 0.45);
        y.lineTo(S + 2, -2);
        y.moveTo(S / 2, S * 0.45);
        y.lineTo(S / 2, S + 4);
        remplir(trait.createStroke(y), t(1));
    } else {
        throw std::runtime_error(("partition inconnue : " + d).toStdString());
    }

    if (!b.meuble.isEmpty()) {
        QTransform place;
        // The scaling acts first, then the move. With the defaults, a charge of size 1 becomes
        // 62.5 pixels wide around (62.5, 62.5).
        place.translate(b.mx * S, b.my * S);
        place.scale(b.taille * S, b.taille * S);
        // The path is transformed rather than the painter, so the outline keeps its 1.1 pixels at
        // any charge size.
        const QPainterPath m = place.map(Meuble(b.meuble));
        p.setBrush(b.emailMeuble);
        p.setPen(QPen(Trait, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(m);
    }

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Trait, 1.0));
    // The half-pixel offset centres the line on the outermost pixels, which keeps it sharp. Drawn
    // last, it also covers a charge that touches the edge.
    p.drawRect(QRectF(0.5, 0.5, S - 1, S - 1));
    return img;
}

} // namespace Contenu
