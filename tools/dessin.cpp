/*
 * Draws the map artwork: the full map, a pale outline and a vivid labelled tile for each canton,
 * thumbnails and an assembled preview. The drawing functions read the same Geographie (cantons,
 * lakes, shading, rivers) and take colours from the palette in Donnees. Whole-map buffers are
 * indexed by y * L + x, while canton tiles use coordinates relative to the canton's box. Tiles
 * keep that box's top-left corner as their origin, which lets Apercu lay them back over the map
 * without further offsets.
 */
#include "dessin.h"

#include "bruit.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace Contenu {

namespace {

constexpr int L = LargeurCarte;
constexpr int H = HauteurCarte;

const QColor FrontiereNationale(58, 40, 66);
const QColor FrontiereCantonale(112, 94, 118);
const QColor Rive(58, 110, 165);
const QColor Eau(160, 201, 232);
const QColor Vague(190, 221, 243);
const QColor Terre(231, 226, 204);

// Linear blend: t = 0 gives a, t = 1 gives b. Alpha is not carried over, so the result is opaque.
QColor Melange(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

QColor Eclairage(const QColor& c, double f) {
    // The clamp makes a bright channel saturate when f is above 1, instead of leaving the range
    // fromRgbF accepts.
    auto k = [f](float v) { return std::clamp(v * float(f), 0.0f, 1.0f); };
    return QColor::fromRgbF(k(c.redF()), k(c.greenF()), k(c.blueF()));
}

// The same hue as the pastel map colour, but strong enough to read as "found" at a glance.
QColor Vive(const QColor& pastel) {
    float h, s, v;
    pastel.getHsvF(&h, &s, &v);
    // A saturation of 0.3 becomes 0.63; from about 0.52 upwards it is capped at 1.
    return QColor::fromHsvF(h, std::min(1.0f, s * 1.7f + 0.12f), v * 0.94f);
}

// Source-over of one (non-premultiplied) pixel onto an opaque colour.
QColor Sur(const QColor& fond, QRgb encre) {
    const double a = qAlpha(encre) / 255.0;
    if (a <= 0) return fond;
    return Melange(fond, QColor::fromRgb(qRed(encre), qGreen(encre), qBlue(encre)), a);
}

// The rivers' ink in another colour, keeping its coverage.
QRgb Teinte(QRgb encre, const QColor& c) {
    return qRgba(c.red(), c.green(), c.blue(), qAlpha(encre));
}

// Edge of a canton: 1 next to another canton or the outside, 2 next to water only, else 0.
int Bord(const Geographie& g, int c, int x, int y) {
    // Water only raises the result to 2 and the scan goes on, while a land neighbour returns 1 at
    // once. Land therefore wins whatever the order: a pixel with a lake on its left and another
    // canton below gives 1.
    int bord = 0;
    for (auto [vx, vy] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
        if (g.Canton(vx, vy) == c) continue;
        if (g.Lac(vx, vy)) {
            bord = std::max(bord, 2);
        } else {
            return 1;
        }
    }
    return bord;
}

} // namespace

QImage DessinCarte(const Donnees& d, const Geographie& g) {
    QImage carte(L, H, QImage::Format_RGB32);
    const Bruit nuance(d.graine * 11 + 1);
    // As used below, dehors is how far an outside pixel lies from the territory, and fond how far
    // a water pixel lies from its shore.
    const std::vector<float> dehors =
        Distance([&](int x, int y) { return !g.Territoire(x, y); }, 1e6f);
    const std::vector<float> fond = Distance([&](int x, int y) { return g.Lac(x, y); }, 1e6f);

    // Neighbouring lands, their borders and a light graticule, drawn first and kept outside.
    QImage voisins(L, H, QImage::Format_ARGB32);
    // A separate transparent layer lets the pixel loop below decide where the neighbours' lines
    // may show.
    voisins.fill(Qt::transparent);
    {
        QPainter p(&voisins);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(160, 150, 120, 120), 0.8));
        // The half-pixel offset centres each line on a pixel column or row, so antialiasing does
        // not smear it evenly over two.
        for (int x = 54; x < L; x += 68) p.drawLine(QPointF(x + 0.5, 0), QPointF(x + 0.5, H));
        for (int y = 40; y < H; y += 68) p.drawLine(QPointF(0, y + 0.5), QPointF(L, y + 0.5));
        QPen tirets(QColor(128, 104, 132), 1.3, Qt::CustomDashLine, Qt::FlatCap);
        // Dash lengths are in pen widths: 6 means 7.8 pixels with this 1.3 pen. The flat cap keeps
        // dashes from growing into the gaps.
        tirets.setDashPattern({6, 2.5, 1.5, 2.5});
        p.setPen(tirets);
        for (const auto& ligne : d.frontieresVoisines) {
            const std::vector<QPointF> pts = Courbe(ligne, false, 2.0);
            // Courbe must return at least one point here, because front() is read without a test.
            QPainterPath chemin(pts.front());
            for (std::size_t i = 1; i < pts.size(); ++i) {
                // Noise sampled at a ninth of the scale gives a slow wobble. The same n moves x
                // and y in opposite directions, so each point slides along one diagonal by roughly
                // two pixels at most.
                const double n = nuance.Fractal(pts[i].x() / 9.0, pts[i].y() / 9.0, 3);
                chemin.lineTo(pts[i] + QPointF(n * 2.2, -n * 2.2));
            }
            p.drawPath(chemin);
        }
    }

    for (int y = 0; y < H; ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(carte.scanLine(y));
        for (int x = 0; x < L; ++x) {
            const std::size_t i = std::size_t(y) * L + x;
            QColor c;
            const int canton = g.Canton(x, y);
            if (g.Lac(x, y)) {
                c = Eau;
                const float f = fond[i];
                // Two one-pixel rings follow the shore as printed wave lines. Beyond 9 pixels the
                // water darkens gradually: at 14 the blend is 0.5, and from 19 on it is complete.
                if ((f >= 3.0f && f < 4.0f) || (f >= 6.5f && f < 7.5f)) c = Vague;
                if (f > 9.0f)
                    c = Melange(Eau, QColor(128, 180, 220), std::min(1.0, (f - 9.0) / 10.0));
            } else if (!g.Territoire(x, y)) {
                // Muted land, stippled like a printed tint.
                c = Eclairage(Terre, 1.0 + 0.035 * nuance.Fractal(x / 40.0, y / 40.0, 3));
                // Hashing the position scatters dots over about 9 pixels in 100, at the same
                // places on every run. The integer arguments select the hash from bruit.h, not the
                // colour blend of the same name.
                const std::uint64_t h = Melange(std::uint64_t(y) * 7919 + std::uint64_t(x));
                if (h % 100 < 9) c = Melange(c, QColor(170, 160, 128), 0.45);
                if (dehors[i] >= 6) c = Sur(c, voisins.pixel(x, y));
                // The pink band fades from the border outwards: 3 pixels away its weight is 0.6 *
                // 0.5 = 0.3. It ends at 6, where the neighbours' layer starts, so the two never
                // overlap.
                if (dehors[i] < 6)
                    c = Melange(c, QColor(214, 160, 184), 0.6 * (1 - dehors[i] / 6.0));
                if (dehors[i] >= 1.5f)
                    c = Sur(c, Teinte(g.rivieres.pixel(x, y), QColor(96, 140, 190)));
            } else {
                c = Eclairage(d.palette[std::size_t(g.couleur[canton])], g.ombrage[i]);
                c = Sur(c, g.rivieres.pixel(x, y));
            }
            ligne[x] = c.rgb();
        }
    }

    // Lines need a second pass over the finished fill. Within a pixel the national border comes
    // last, so it covers a shore or cantonal line already set there.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < L; ++x) {
            const std::size_t i = std::size_t(y) * L + x;
            const int c = g.Canton(x, y);
            if (g.Lac(x, y)) {
                if (fond[i] < 1.5f) carte.setPixel(x, y, Rive.rgb());
            } else if (c) {
                // Testing only the right and lower neighbours keeps the line one pixel wide:
                // between canton 3 at x and canton 5 at x + 1, only x is painted. A neighbour of 0
                // belongs to no canton and draws nothing here.
                const int droite = g.Canton(x + 1, y), bas = g.Canton(x, y + 1);
                if ((droite && droite != c) || (bas && bas != c))
                    carte.setPixel(x, y, FrontiereCantonale.rgb());
            }
            // The national border: two dark pixels, one on each side of the edge; dotted
            // where it crosses water.
            bool bordure = false;
            if (g.Territoire(x, y)) {
                for (auto [vx, vy] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}})
                    if (!g.Territoire(vx, vy)) bordure = true;
            } else {
                bordure = dehors[i] < 1.5f;
            }
            if (bordure) {
                if (!g.Lac(x, y))
                    carte.setPixel(x, y, FrontiereNationale.rgb());
                else if ((x + y) % 4 < 2)
                    carte.setPixel(x, y, QColor(88, 70, 110).rgb());
            }
        }

    // A neat frame with alternating graduation bars, as on a printed sheet.
    {
        QPainter p(&carte);
        p.setPen(QPen(QColor(60, 52, 64), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(0, 0, L - 1, H - 1);
        // This inner rectangle ends at L - 5 and H - 5, leaving exactly three pixels on each side
        // for the bars.
        p.drawRect(4, 4, L - 9, H - 9);
        for (int x = 1; x < L - 1; ++x) {
            // Bars are 34 pixels long: x from 1 to 34 is dark, 35 to 68 light, and so on.
            const bool noir = ((x - 1) / 34) % 2 == 0;
            const QColor c = noir ? QColor(60, 52, 64) : QColor(250, 248, 240);
            for (int y : {1, 2, 3, H - 2, H - 3, H - 4}) carte.setPixel(x, y, c.rgb());
        }
        for (int y = 1; y < H - 1; ++y) {
            const bool noir = ((y - 1) / 34) % 2 == 0;
            const QColor c = noir ? QColor(60, 52, 64) : QColor(250, 248, 240);
            for (int x : {1, 2, 3, L - 2, L - 3, L - 4}) carte.setPixel(x, y, c.rgb());
        }
    }
    return carte;
}

QImage DessinContour(const Donnees& d, const Geographie& g, int canton) {
    // The image covers just the canton's box, and pixels of the box outside the canton stay
    // transparent.
    const QRect b = g.boite[canton];
    QImage img(b.size(), QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    const QColor pastel = d.palette[std::size_t(g.couleur[canton])];
    const QColor fond = Melange(pastel, Qt::white, 0.72);
    const QColor hachure = Melange(pastel, QColor(120, 110, 130), 0.35);
    for (int y = b.top(); y <= b.bottom(); ++y)
        for (int x = b.left(); x <= b.right(); ++x) {
            if (g.Canton(x, y) != canton) continue;
            // Every fifth diagonal is hatched. Using map coordinates rather than box coordinates
            // makes the hatching line up between adjacent cantons.
            QColor c = (x + y) % 5 == 0 ? Melange(fond, hachure, 0.55) : fond;
            c = Sur(c, Teinte(g.rivieres.pixel(x, y), QColor(120, 165, 214)));
            const int bord = Bord(g, canton, x, y);
            if (bord == 1) c = FrontiereCantonale;
            if (bord == 2) c = Rive;
            img.setPixel(x - b.left(), y - b.top(), c.rgba());
        }
    return img;
}

namespace {

struct Bloc {
    QImage image; // text with its halo
    int taille = 0;
    int lignes = 0;
};

// Renders centred lines with their halo, then crops to the ink, so the size returned is that of
// the visible label and not of the font's line box.
Bloc BlocTexte(const QStringList& lignes, const QString& famille, int taille) {
    QFont f(famille);
    f.setPixelSize(taille);
    f.setBold(true);
    f.setStyleStrategy(QFont::PreferAntialias);
    const QFontMetrics fm(f);
    int largeur = 0;
    for (const QString& l : lignes) largeur = std::max(largeur, fm.horizontalAdvance(l));
    // Lines sit one pixel closer than the font metrics ask; hauteur adds that pixel back for the
    // last line. With ascent 9 and descent 2, two lines need 2 * 10 + 1 = 21.
    const int interligne = fm.ascent() + fm.descent() - 1;
    // Leaves room for the halo, which reaches one pixel beyond the glyphs.
    const int marge = 2;
    const int hauteur = interligne * int(lignes.size()) + 1;
    QImage encre(largeur + 2 * marge, hauteur + 2 * marge, QImage::Format_ARGB32);
    encre.fill(Qt::transparent);
    {
        QPainter p(&encre);
        p.setFont(f);
        p.setPen(QColor(32, 24, 38));
        for (int k = 0; k < int(lignes.size()); ++k) {
            const int w = fm.horizontalAdvance(lignes[k]);
            p.drawText(marge + (largeur - w) / 2, marge + fm.ascent() + k * interligne, lignes[k]);
        }
    }
    // Light halo: the glyphs grown by one pixel, under the glyphs themselves.
    QImage res(encre.size(), QImage::Format_ARGB32);
    res.fill(Qt::transparent);
    for (int y = 0; y < encre.height(); ++y)
        for (int x = 0; x < encre.width(); ++x) {
            int a = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int vx = x + dx, vy = y + dy;
                    if (vx >= 0 && vy >= 0 && vx < encre.width() && vy < encre.height())
                        a = std::max(a, qAlpha(encre.pixel(vx, vy)));
                }
            // The threshold ignores faint antialiased fringes, which would otherwise thicken the
            // halo.
            if (a > 40) res.setPixel(x, y, qRgba(240, 238, 232, 230));
        }
    {
        QPainter p(&res);
        p.drawImage(0, 0, encre);
    }
    // Keep only the inked box.
    QRect r;
    for (int y = 0; y < res.height(); ++y)
        for (int x = 0; x < res.width(); ++x)
            if (qAlpha(res.pixel(x, y))) r |= QRect(x, y, 1, 1);
    // If nothing was inked, r is still null and copy() returns the whole transparent image.
    return {res.copy(r), taille, int(lignes.size())};
}

// Offers the full name first, then one two-line version per space or hyphen. A space is dropped
// and a hyphen stays on the first line: "Ober-Tal Nord" also gives "Ober-" / "Tal Nord" and
// "Ober-Tal" / "Nord". The loop bounds keep both halves from being empty.
std::vector<QStringList> Decoupages(const QString& nom) {
    std::vector<QStringList> res{{nom}};
    for (int k = 1; k + 1 < nom.size(); ++k) {
        if (nom[k] == u' ') res.push_back({nom.left(k), nom.mid(k + 1)});
        if (nom[k] == u'-') res.push_back({nom.left(k + 1), nom.mid(k + 1)});
    }
    return res;
}

} // namespace

// Tries each font size, line split and position in the box, scores them, and draws the best label
// over the shaded canton. An empty name gives the canton alone.
QImage DessinNomme(const Donnees& d, const Geographie& g, int canton, const QString& nom,
                   const QString& famillePolice) {
    const QRect b = g.boite[canton];
    const int bw = b.width(), bh = b.height();

    // Integral image of the territory in the box, for fast "how much of the label is inside".
    std::vector<int> somme(std::size_t(bw + 1) * (bh + 1), 0);
    auto S = [&](int x, int y) -> int& { return somme[std::size_t(y) * (bw + 1) + x]; };
    for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x)
            S(x + 1, y + 1) = S(x, y + 1) + S(x + 1, y) - S(x, y) +
                              (g.Canton(b.left() + x, b.top() + y) == canton ? 1 : 0);
    auto dedans = [&](int x0, int y0, int w, int h) {
        // Clipping to the box means that whatever sticks out counts as not inside, which lowers
        // the label's share.
        const int x1 = std::min(bw, x0 + w), y1 = std::min(bh, y0 + h);
        x0 = std::max(0, x0);
        y0 = std::max(0, y0);
        if (x1 <= x0 || y1 <= y0) return 0;
        return S(x1, y1) - S(x0, y1) - S(x1, y0) + S(x0, y0);
    };

    // Visual centre: the territory's deepest point, where a label reads best.
    double cx = 0, cy = 0;
    {
        float m = -1;
        const std::vector<float> prof =
            Distance([&](int x, int y) { return g.Canton(x, y) == canton; }, 1e6f);
        for (int y = b.top(); y <= b.bottom(); ++y)
            for (int x = b.left(); x <= b.right(); ++x) {
                const float v = prof[std::size_t(y) * L + x];
                // Prefer central depths: a little weight towards the box centre breaks ties.
                const float w =
                    v - 0.02f * float(std::hypot(x - b.center().x(), y - b.center().y()));
                if (w > m) {
                    m = w;
                    cx = x - b.left();
                    cy = y - b.top();
                }
            }
    }
    // The capital's marker in box coordinates, widened by one pixel on each side so that labels
    // also avoid touching it.
    const QRect marqueur =
        QRect(g.capitale[canton] - b.topLeft(), QSize(7, 8)).adjusted(-1, -1, 1, 1);

    Bloc meilleur;
    QPoint position;
    double meilleurScore = -1e300;
    for (int taille : {10, 9, 8}) {
        if (nom.isEmpty()) break;
        for (const QStringList& lignes : Decoupages(nom)) {
            Bloc bloc = BlocTexte(lignes, famillePolice, taille);
            const int tw = bloc.image.width(), th = bloc.image.height();
            const double aire = double(tw) * th;
            for (int ty = 0; ty < bh; ++ty)
                for (int tx = 0; tx < bw; ++tx) {
                    // Measured with a one-pixel margin, so the label keeps off the border.
                    const double part =
                        dedans(tx - 1, ty - 1, tw + 2, th + 2) / (aire + 2 * (tw + th) + 4);
                    if (part < 0.2) continue;
                    const QRect r(tx, ty, tw, th);
                    const QRect commun = r.intersected(marqueur);
                    const double gene =
                        commun.isEmpty() ? 0 : double(commun.width()) * commun.height() / 81.0;
                    const double eloignement = std::hypot(tx + tw / 2.0 - cx, ty + th / 2.0 - cy);
                    // Coverage dominates: one size step is worth 2.5 points, as much as 2.5% of
                    // coverage. With one line, no marker overlap and 10 pixels of distance, size 9
                    // at 90% scores 91.3 and size 10 at 88% scores 91.8, so the larger text wins.
                    const double score = part * 100 - 30 * gene - 0.12 * eloignement +
                                         (taille - 8) * 2.5 - (lignes.size() - 1) * 2.0;
                    // The strict comparison keeps the first of equal candidates, which favours the
                    // larger size and then the unsplit name.
                    if (score > meilleurScore) {
                        meilleurScore = score;
                        meilleur = bloc;
                        position = QPoint(tx, ty);
                    }
                }
        }
    }
    // Reached when no position had at least a fifth of the label inside the canton.
    if (meilleur.image.isNull() && !nom.isEmpty()) {
        // Tiny territory: put the smallest single-line label at the box origin.
        meilleur = BlocTexte({nom}, famillePolice, 8);
        position = QPoint(0, 0);
    }

    // A label may run past the right or bottom of the box, so the image grows on those sides only
    // and its origin stays on the box corner.
    const int w = std::max(bw, position.x() + meilleur.image.width());
    const int h = std::max(bh, position.y() + meilleur.image.height());
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    const QColor vive = Vive(d.palette[std::size_t(g.couleur[canton])]);
    for (int y = b.top(); y <= b.bottom(); ++y)
        for (int x = b.left(); x <= b.right(); ++x) {
            if (g.Canton(x, y) != canton) continue;
            QColor c = Eclairage(vive, g.ombrage[std::size_t(y) * L + x]);
            c = Sur(c, Teinte(g.rivieres.pixel(x, y), QColor(44, 96, 168)));
            const int bord = Bord(g, canton, x, y);
            if (bord == 1) c = FrontiereNationale;
            if (bord == 2) c = Rive;
            img.setPixel(x - b.left(), y - b.top(), c.rgba());
        }
    // The label goes on last, so edges and rivers cannot cut through it.
    if (!meilleur.image.isNull()) {
        QPainter p(&img);
        p.drawImage(position, meilleur.image);
    }
    return img;
}

QImage Miniature(const QImage& contour, int largeurMax, int hauteurMax) {
    // The result fits inside both limits with its proportions kept: 100 by 50 into 40 by 40 gives
    // 40 by 20. An outline smaller than the limits is enlarged.
    return contour.scaled(largeurMax, hauteurMax, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage Apercu(const QImage& carte, const Geographie& g, const std::vector<QImage>& images,
              const QImage& marqueur) {
    // The conversion yields a separate image, so carte stays unchanged, in a format QPainter
    // blends efficiently.
    QImage res = carte.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&res);
    // Cantons are numbered from 1, so images needs NombreCantons + 1 entries; null ones leave the
    // plain map visible.
    for (int c = 1; c <= NombreCantons; ++c)
        if (!images[std::size_t(c)].isNull())
            p.drawImage(g.boite[c].topLeft(), images[std::size_t(c)]);
    // A separate loop puts the markers above all the tiles, including labels that spill over from
    // a neighbouring canton.
    for (int c = 1; c <= NombreCantons; ++c) p.drawImage(g.capitale[c], marqueur);
    return res;
}

} // namespace Contenu
