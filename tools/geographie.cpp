/*
 * Builds the country as rasters and per-canton tables from Donnees. The stages share one
 * Geographie and read arrays that earlier stages filled, so the order of calls in
 * ConstructionGeographie matters: land mask, then lakes, then canton labels on the remaining dry
 * land. Labels are smoothed and stray fragments absorbed before boxes, map colours and capitals
 * are measured from them, while relief and rivers depend on the input data alone. The noise fields
 * take their seeds from d.graine, with a different offset for each use. Data that cannot give a
 * usable map ends in the std::runtime_error thrown by Echec.
 */
#include "geographie.h"

#include "bruit.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Contenu {

namespace {

constexpr int L = LargeurCarte;
constexpr int H = HauteurCarte;

// Row-major offset, with y widened before the product. There is no bounds check, so callers must
// already have 0 <= x < L and 0 <= y < H.
std::size_t Index(int x, int y) {
    return std::size_t(y) * L + x;
}

// Goes from b at t = 0 to c at t = 1; a and d merely shape the tangents. At t = 1 the bracket sums
// to 2c, which the factor 0.5 turns into c, so successive segments meet exactly at the control
// points.
QPointF CatmullRom(const QPointF& a, const QPointF& b, const QPointF& c, const QPointF& d,
                   double t) {
    const double t2 = t * t, t3 = t2 * t;
    return 0.5 * ((2 * b) + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                  (-a + 3 * b - 3 * c + d) * t3);
}

// Even-odd test: a ray towards larger x flips the flag at each edge it crosses. j trails i by one,
// so the first edge joins the last point to the first and the polygon needs no repeated closing
// point. An empty polygon gives false, since the loop body does not run.
bool DansPolygone(const std::vector<QPointF>& poly, double x, double y) {
    bool dedans = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const QPointF& a = poly[i];
        const QPointF& b = poly[j];
        // The strict comparison on both ends counts a vertex lying exactly at height y for one
        // side only, so a ray through a vertex is not counted twice. It also rejects horizontal
        // edges, which keeps the divisor below from being zero.
        if ((a.y() > y) != (b.y() > y) &&
            x < (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()) + a.x())
            dedans = !dedans;
    }
    return dedans;
}

// Connected parts (4-neighbourhood) of the pixels for which `dans` holds.
template <class F> std::vector<std::vector<int>> Composantes(F dans) {
    // Pixels are marked when pushed, not when popped, so none enters the stack twice. The explicit
    // stack replaces recursion, which could go far too deep when a part covers much of the 652 x
    // 456 = 297312 pixels.
    std::vector<std::uint8_t> vu(std::size_t(L) * H, 0);
    std::vector<std::vector<int>> res;
    std::vector<int> pile;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < L; ++x) {
            if (vu[Index(x, y)] || !dans(x, y)) continue;
            std::vector<int> comp;
            pile.assign(1, int(Index(x, y)));
            vu[Index(x, y)] = 1;
            while (!pile.empty()) {
                const int p = pile.back();
                pile.pop_back();
                comp.push_back(p);
                const int px = p % L, py = p / L;
                const int vx[4] = {px - 1, px + 1, px, px};
                const int vy[4] = {py, py, py - 1, py + 1};
                for (int k = 0; k < 4; ++k) {
                    // Must come before Index: x = -1 would otherwise land on the last pixel of the
                    // previous row and join parts across the map's sides.
                    if (vx[k] < 0 || vy[k] < 0 || vx[k] >= L || vy[k] >= H) continue;
                    const std::size_t q = Index(vx[k], vy[k]);
                    if (vu[q] || !dans(vx[k], vy[k])) continue;
                    vu[q] = 1;
                    pile.push_back(int(q));
                }
            }
            res.push_back(std::move(comp));
        }
    return res;
}

void Echec(const std::string& m) {
    throw std::runtime_error(m);
}

} // namespace

// Fewer than two points come back unchanged. A closed curve does not repeat its first point at the
// end, which suits DansPolygone. pas has to be positive, as it divides the segment length.
std::vector<QPointF> Courbe(const std::vector<QPointF>& p, bool fermee, double pas) {
    std::vector<QPointF> res;
    const int n = int(p.size());
    if (n < 2) return p;
    // Supplies the neighbours that the end segments lack: a closed curve wraps round, an open one
    // repeats its end point. The second modulo is needed because -1 % n is negative in C++; with n
    // = 5, i = -1 gives 4.
    auto at = [&](int i) {
        if (fermee) return p[std::size_t(((i % n) + n) % n)];
        return p[std::size_t(std::clamp(i, 0, n - 1))];
    };
    const int segments = fermee ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        const QPointF a = at(i - 1), b = at(i), c = at(i + 1), d = at(i + 2);
        const double longueur = std::hypot(c.x() - b.x(), c.y() - b.y());
        // Samples are counted along the straight chord: 9 pixels with pas = 2 give ceil(4.5) = 5
        // samples, at t = 0, 0.2, 0.4, 0.6 and 0.8. The point at t = 1 is left to the next
        // segment, so joints are not doubled.
        const int k = std::max(2, int(std::ceil(longueur / pas)));
        for (int j = 0; j < k; ++j) res.push_back(CatmullRom(a, b, c, d, double(j) / k));
    }
    // No next segment exists to supply the end of an open curve, so it is added here.
    if (!fermee) res.push_back(p.back());
    return res;
}

namespace {

// Country: the smoothed outline, its edge roughened by warping the plane.
void Territoire(Geographie& g, const Donnees& d) {
    const std::vector<QPointF> contour = Courbe(d.contour, true, 2.0);
    const Bruit rugX(d.graine * 7 + 1), rugY(d.graine * 7 + 2);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < L; ++x) {
            // Sample at the pixel's centre.
            const double px = x + 0.5, py = y + 0.5;
            const double u = px / d.longueurRugosite, v = py / d.longueurRugosite;
            // The pixel is displaced and looked up in the smooth outline, rather than the
            // outline's points being moved. The edge thus gets detail finer than the spacing of
            // its points, but bits may break off, which the block below repairs.
            const double qx = px + d.rugosite * rugX.Fractal(u, v, 5);
            const double qy = py + d.rugosite * rugY.Fractal(u, v, 5);
            g.territoire[Index(x, y)] = DansPolygone(contour, qx, qy) ? 1 : 0;
        }
    {
        // One piece, without holes: islands and enclaves would only be noise here.
        auto parts = Composantes([&](int x, int y) { return g.territoire[Index(x, y)] != 0; });
        // Also protects parts[plus] below, which needs at least one part.
        if (parts.empty()) Echec("le contour du pays ne couvre aucun pixel");
        std::size_t plus = 0;
        for (std::size_t k = 1; k < parts.size(); ++k)
            if (parts[k].size() > parts[plus].size()) plus = k;
        // Clear everything, then restore the largest part. Between parts of equal size the first
        // in scan order is kept.
        std::fill(g.territoire.begin(), g.territoire.end(), 0);
        for (int p : parts[plus]) g.territoire[std::size_t(p)] = 1;
        // A hole is an outside part that does not reach the map's edge. Connection is through
        // pixel sides, so a gap linked to the exterior only at a corner is filled too.
        auto dehors = Composantes([&](int x, int y) { return g.territoire[Index(x, y)] == 0; });
        for (const auto& c : dehors) {
            const bool bord = std::any_of(c.begin(), c.end(), [](int p) {
                const int x = p % L, y = p / L;
                return x == 0 || y == 0 || x == L - 1 || y == H - 1;
            });
            if (!bord)
                for (int p : c) g.territoire[std::size_t(p)] = 1;
        }
    }
    // The two outermost rows at the top and bottom must be free of land. The left and right sides
    // are not tested, so the country may run off the map there.
    for (int x = 0; x < L; ++x)
        for (int y : {0, 1, H - 1, H - 2})
            if (g.territoire[Index(x, y)]) Echec("le pays touche le haut ou le bas de la carte");
}

// Lakes: chains of discs with a lightly wavering shore.
void Lacs(Geographie& g, const Donnees& d) {
    const Bruit rive(d.graine * 7 + 3);
    for (const Lac& lac : d.lacs) {
        std::vector<QPointF> centres;
        std::vector<double> rayons;
        if (lac.centres.size() == 1) {
            centres = lac.centres;
            rayons = lac.rayons;
        } else {
            // Discs are laid along a Catmull-Rom curve through the centres, with the end centres
            // repeated as their own missing neighbours.
            for (std::size_t i = 0; i + 1 < lac.centres.size(); ++i) {
                const QPointF a = lac.centres[i == 0 ? 0 : i - 1], b = lac.centres[i],
                              c = lac.centres[i + 1],
                              e = lac.centres[std::min(i + 2, lac.centres.size() - 1)];
                // The radius varies linearly between centres: from 4 to 10, step j = 12 has t =
                // 0.5 and radius 7. The final disc is added after the loop, as t stays below 1.
                const int k = 24;
                for (int j = 0; j < k; ++j) {
                    const double t = double(j) / k;
                    centres.push_back(CatmullRom(a, b, c, e, t));
                    rayons.push_back(lac.rayons[i] + (lac.rayons[i + 1] - lac.rayons[i]) * t);
                }
            }
            centres.push_back(lac.centres.back());
            rayons.push_back(lac.rayons.back());
        }
        // An inverted box, so that the first disc sets all four sides.
        double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
        for (std::size_t k = 0; k < centres.size(); ++k) {
            x0 = std::min(x0, centres[k].x() - rayons[k]);
            x1 = std::max(x1, centres[k].x() + rayons[k]);
            y0 = std::min(y0, centres[k].y() - rayons[k]);
            y1 = std::max(y1, centres[k].y() + rayons[k]);
        }
        // The margin leaves room for shore pixels whose displaced position falls inside a disc
        // although their own does not. Clamping to the map lets a lake overlap its edge.
        for (int y = std::max(0, int(y0) - 4); y < std::min(H, int(y1) + 5); ++y)
            for (int x = std::max(0, int(x0) - 4); x < std::min(L, int(x1) + 5); ++x) {
                // Both displacements come from one noise field; the shift of 40 reads it
                // elsewhere, so that x and y do not move in step.
                const double px = x + 0.5 + 1.6 * rive.Fractal(x / 14.0, y / 14.0, 3);
                const double py = y + 0.5 + 1.6 * rive.Fractal(x / 14.0 + 40, y / 14.0, 3);
                for (std::size_t k = 0; k < centres.size(); ++k) {
                    const double dx = px - centres[k].x(), dy = py - centres[k].y();
                    if (dx * dx + dy * dy <= rayons[k] * rayons[k]) {
                        // The land mask is not consulted or changed: a lake inside the border
                        // remains part of territoire.
                        g.lac[Index(x, y)] = 1;
                        break;
                    }
                }
            }
    }
}

// Cantons: cells of the seeds in a warped plane, so that borders wander naturally.
void Cantons(Geographie& g, const Donnees& d) {
    const Bruit defX(d.graine * 7 + 4), defY(d.graine * 7 + 5);
    const Bruit finX(d.graine * 7 + 8), finY(d.graine * 7 + 9);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < L; ++x) {
            const std::size_t i = Index(x, y);
            // Skipped pixels keep label 0, which the later stages take to mean no canton.
            if (!g.territoire[i] || g.lac[i]) continue;
            const double px = x + 0.5, py = y + 0.5;
            const double u = px / d.longueurDeformation, v = py / d.longueurDeformation;
            const double uf = px / d.longueurDeformationFine, vf = py / d.longueurDeformationFine;
            // The same displacement applies to all seeds, so two cantons agree on their common
            // border. The coarse term bends borders over long stretches and the second adds
            // smaller detail.
            const double qx = px + d.deformation * defX.Fractal(u, v, 4) +
                              d.deformationFine * finX.Fractal(uf, vf, 2);
            const double qy = py + d.deformation * defY.Fractal(u, v, 4) +
                              d.deformationFine * finY.Fractal(uf, vf, 2);
            double meilleur = 1e300;
            int canton = 0;
            for (const Canton& c : d.cantons)
                for (const Germe& s : c.germes) {
                    const double dx = qx - s.x, dy = qy - s.y;
                    // Squared distance, lowered by the squared weight or raised when the weight is
                    // negative. A pixel 10 from a seed of weight 6 scores 100 - 36 = 64 and beats
                    // an unweighted seed at 9, which scores 81; with weight -6 the first would
                    // score 136 and lose.
                    const double score =
                        dx * dx + dy * dy - (s.poids >= 0 ? 1 : -1) * s.poids * s.poids;
                    // Strict, so on a tie the seed listed first wins.
                    if (score < meilleur) {
                        meilleur = score;
                        canton = c.numero;
                    }
                }
            g.etiquette[i] = std::uint8_t(canton);
        }
}

// Smooth away single-pixel jags: each costs two runs in the region map.
void Lissage(Geographie& g) {
    // Each pass reads the old labels and writes to a copy, so the result does not depend on scan
    // order. The map's outermost pixels are left alone, which keeps the 3 x 3 window in range.
    for (int passe = 0; passe < 2; ++passe) {
        std::vector<std::uint8_t> suivant = g.etiquette;
        for (int y = 1; y < H - 1; ++y)
            for (int x = 1; x < L - 1; ++x) {
                const int c = g.etiquette[Index(x, y)];
                // Water and exterior are not repainted, and label 0 cannot win the vote below, so
                // smoothing moves borders between cantons but not shores or the frontier.
                if (c == 0) continue;
                int compte[NombreCantons + 1] = {};
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) ++compte[g.etiquette[Index(x + dx, y + dy)]];
                int m = c;
                for (int k = 1; k <= NombreCantons; ++k)
                    if (compte[k] > compte[m]) m = k;
                // Needs 5 of the 9 pixels, the centre included. With 4 pixels of its own canton
                // and 5 of another the pixel changes; with 4 against 4 and one of water it stays.
                if (m != c && compte[m] >= 5) suivant[Index(x, y)] = std::uint8_t(m);
            }
        g.etiquette = suivant;
    }
}

// Each canton in one piece: stray fragments join the neighbour they touch most.
void Fragments(Geographie& g) {
    // Absorbing a fragment alters another canton, perhaps one already handled in this round, so
    // rounds repeat until one changes nothing. The limit turns endless exchange into an error.
    for (int tour = 0;; ++tour) {
        if (tour > 20) Echec("fragments de cantons impossibles à résorber");
        bool change = false;
        for (int c = 1; c <= NombreCantons; ++c) {
            auto parts = Composantes([&](int x, int y) { return g.etiquette[Index(x, y)] == c; });
            // Smoothing or an earlier merge can leave a canton without pixels; this also protects
            // parts[plus].
            if (parts.empty()) Echec("le canton " + std::to_string(c) + " n'a aucun pixel");
            std::size_t plus = 0;
            for (std::size_t k = 1; k < parts.size(); ++k)
                if (parts[k].size() > parts[plus].size()) plus = k;
            for (std::size_t k = 0; k < parts.size(); ++k) {
                if (k == plus) continue;
                // Counts contacts by pixel side, so a neighbouring pixel touched on two sides
                // counts twice. Entry 0 gathers water and exterior.
                int compte[NombreCantons + 1] = {};
                for (int p : parts[k]) {
                    const int x = p % L, y = p / L;
                    for (auto [vx, vy] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}})
                        if (vx >= 0 && vy >= 0 && vx < L && vy < H) {
                            const int o = g.etiquette[Index(vx, vy)];
                            if (o != c) ++compte[o];
                        }
                }
                // Starting from 0 means a canton must beat the contacts with label 0 strictly.
                // With 5 sides on label 0 and 4 on canton 7 the fragment becomes lake; with 4 and
                // 5 it joins canton 7.
                int m = 0;
                for (int o = 1; o <= NombreCantons; ++o)
                    if (compte[o] > compte[m]) m = o;
                for (int p : parts[k]) {
                    g.etiquette[std::size_t(p)] = std::uint8_t(m);
                    // The lake mask has to follow the label, because CouleursCarte later reads it
                    // to find narrow water.
                    if (m == 0) g.lac[std::size_t(p)] = 1; // shut in by water
                }
                change = true;
            }
        }
        if (!change) break;
    }
}

// Each canton's box on the map.
void Boites(Geographie& g) {
    // Uniting a null QRect with another gives the other, so a canton's first pixel starts its box.
    // Entry 0 stays null.
    for (int c = 0; c <= NombreCantons; ++c) g.boite[c] = QRect();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < L; ++x) {
            const int c = g.etiquette[Index(x, y)];
            if (c) g.boite[c] |= QRect(x, y, 1, 1);
        }
}

// Relief: ridged noise that grows towards the centres of the mountain areas.
void Relief(Geographie& g, const Donnees& d) {
    const Bruit crete(d.graine * 7 + 6);
    std::vector<float> h(std::size_t(L) * H, 0.0f);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < L; ++x) {
            double poids = 0;
            for (const Massif& m : d.massifs) {
                // Distance as a fraction of the area's radius. The weight (1 - r²)² reaches zero
                // with zero slope at the rim, so no edge shows there; at r = 0.5 it is 0.75² =
                // 0.5625 of the force. Overlapping areas add up.
                const double r = std::hypot(x - m.centre.x(), y - m.centre.y()) / m.rayon;
                if (r < 1) poids += m.force * (1 - r * r) * (1 - r * r);
            }
            if (poids <= 0) continue;
            // 1 - |noise| peaks where the noise crosses zero, which draws sharp crests. The four
            // octaves go from 1/64 to 1/8 of a cycle per pixel at amplitudes 1, 0.5, 0.25 and
            // 0.125, each shifted so that their patterns do not line up at the origin.
            double cretes = 0, amp = 1;
            for (int o = 0; o < 4; ++o) {
                const double f = std::pow(2.0, o) / 64.0;
                cretes += amp * (1 - std::fabs(crete.Valeur(x * f + 3 * o, y * f - 5 * o)));
                amp *= 0.5;
            }
            h[Index(x, y)] = float(poids * cretes * 30.0);
        }
    for (int y = 1; y < H - 1; ++y)
        for (int x = 1; x < L - 1; ++x) {
            // Height drop from upper left to lower right: ground falling that way is lightened,
            // ground rising that way darkened. A drop of 2 gives 1.084; a rise of 5 gives 0.79,
            // held at 0.82. Flat ground gives 1, the value also kept by the map's outermost
            // pixels.
            const float pente = h[Index(x - 1, y - 1)] - h[Index(x + 1, y + 1)];
            g.ombrage[Index(x, y)] = std::clamp(1.0f + 0.042f * pente, 0.82f, 1.1f);
        }
}

// Rivers: tapered strokes from source to mouth.
void Rivieres(Geographie& g, const Donnees& d) {
    g.rivieres = QImage(L, H, QImage::Format_ARGB32_Premultiplied);
    g.rivieres.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image it draws on is converted and replaced.
        QPainter p(&g.rivieres);
        p.setRenderHint(QPainter::Antialiasing);
        const Bruit meandre(d.graine * 7 + 10);
        int numero = 0;
        for (const Riviere& r : d.rivieres) {
            std::vector<QPointF> pts = Courbe(r.points, false, 1.5);
            // Meanders: push each point sideways by noise along the course.
            double s = 0;
            // Moved points go to a copy, so directions and distances are still measured on the
            // smooth course.
            std::vector<QPointF> bruite = pts;
            // The first and last points are left out, so source and mouth stay where the data puts
            // them.
            for (std::size_t i = 1; i + 1 < pts.size(); ++i) {
                s += std::hypot(pts[i].x() - pts[i - 1].x(), pts[i].y() - pts[i - 1].y());
                const QPointF t = pts[i + 1] - pts[i - 1];
                const double n = std::hypot(t.x(), t.y());
                // Coinciding neighbours give no direction, and the division below would fail.
                if (n <= 0) continue;
                // The second coordinate differs from river to river, so that they do not all bend
                // alike.
                const double e =
                    d.meandres * meandre.Fractal(s / d.longueurMeandres, 7.7 * numero, 3);
                // Displaces along the unit normal: a direction of (3, 4) has n = 5 and normal
                // (-0.8, 0.6).
                bruite[i] = pts[i] + QPointF(-t.y() / n, t.x() / n) * e;
            }
            pts = bruite;
            ++numero;
            // Measured again, since the meanders have changed the length.
            double total = 0;
            for (std::size_t i = 1; i < pts.size(); ++i)
                total += std::hypot(pts[i].x() - pts[i - 1].x(), pts[i].y() - pts[i - 1].y());
            double fait = 0;
            for (std::size_t i = 1; i < pts.size(); ++i) {
                fait += std::hypot(pts[i].x() - pts[i - 1].x(), pts[i].y() - pts[i - 1].y());
                const double t = total > 0 ? fait / total : 1;
                // The square root widens the river early: from 1 to 3 pixels, a quarter of the way
                // gives 1 + 2 * 0.5 = 2. The guard above covers a course of zero length.
                const double largeur =
                    r.largeurSource + (r.largeurEmbouchure - r.largeurSource) * std::sqrt(t);
                // The width changes with every segment, hence a pen for each; round caps cover the
                // joints.
                p.setPen(QPen(QColor(64, 118, 186), largeur, Qt::SolidLine, Qt::RoundCap,
                              Qt::RoundJoin));
                p.drawLine(pts[i - 1], pts[i]);
            }
        }
    }
    g.rivieres = g.rivieres.convertToFormat(QImage::Format_ARGB32);
}

// Map colours: no two neighbours alike (greedy, most constrained canton first).
void CouleursCarte(Geographie& g, const Donnees& d) {
    bool voisin[NombreCantons + 1][NombreCantons + 1] = {};
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < L; ++x) {
            const int a = g.etiquette[Index(x, y)];
            if (!a) continue;
            // Cantons facing each other across a narrow strip of water count as neighbours.
            for (int k = 1; k <= 3; ++k)
                for (auto [vx, vy] : {std::pair{x + k, y}, {x, y + k}}) {
                    // Looking right and down is enough, as the table is filled in both directions.
                    if (vx >= L || vy >= H) continue;
                    const int b = g.etiquette[Index(vx, vy)];
                    // Beyond distance 1, the pixel next to (x, y) must be lake: from x = 10 with k
                    // = 3, pixel 13 is compared and pixel 11 tested for water.
                    if (b && b != a && (k == 1 || g.lac[Index(x + (vx - x) / k, y + (vy - y) / k)]))
                        voisin[a][b] = voisin[b][a] = true;
                }
        }
    const int P = int(d.palette.size());
    std::vector<int> usage(std::size_t(P), 0);
    bool colore[NombreCantons + 1] = {};
    for (int n = 0; n < NombreCantons; ++n) {
        // Takes the uncoloured canton whose neighbours already use the most distinct colours, then
        // the one with most neighbours, then the lowest number. Starting at -1 ensures that a
        // canton is chosen even in the first round, when no colour is in use.
        int choix = 0, meilleurSat = -1, meilleurDeg = -1;
        for (int c = 1; c <= NombreCantons; ++c) {
            if (colore[c]) continue;
            std::vector<bool> pris(std::size_t(P), false);
            int deg = 0;
            for (int o = 1; o <= NombreCantons; ++o)
                if (voisin[c][o]) {
                    ++deg;
                    if (colore[o]) pris[std::size_t(g.couleur[o])] = true;
                }
            const int sat = int(std::count(pris.begin(), pris.end(), true));
            if (sat > meilleurSat || (sat == meilleurSat && deg > meilleurDeg)) {
                choix = c;
                meilleurSat = sat;
                meilleurDeg = deg;
            }
        }
        int teinte = -1;
        for (int k = 0; k < P; ++k) {
            bool libre = true;
            for (int o = 1; o <= NombreCantons; ++o)
                if (voisin[choix][o] && colore[o] && g.couleur[o] == k) libre = false;
            // Among the free colours the least used wins, then the lowest index, which spreads the
            // palette over the map.
            if (libre && (teinte < 0 || usage[std::size_t(k)] < usage[std::size_t(teinte)]))
                teinte = k;
        }
        // Earlier choices are not revised, so a failure means this greedy order ran out of
        // colours, not that no colouring exists.
        if (teinte < 0) Echec("palette trop petite pour colorer la carte");
        g.couleur[choix] = teinte;
        ++usage[std::size_t(teinte)];
        colore[choix] = true;
    }
}

// Capitals: the nearest point to the chosen site that lies well inside the canton.
void Capitales(Geographie& g, const Donnees& d) {
    for (const Canton& c : d.cantons) {
        const int n = c.numero;
        // The 0 makes the map's edge count as outside the canton, so a capital also keeps its
        // distance from the edge.
        const std::vector<float> dist =
            Distance([&](int x, int y) { return g.etiquette[Index(x, y)] == n; }, 0.0f);
        QPoint cible;
        if (c.siteDonne) {
            cible = c.site.toPoint();
        } else {
            // Without a given site, aim for the pixel deepest inside the canton, the first in scan
            // order on a tie.
            float m = -1;
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < L; ++x)
                    if (dist[Index(x, y)] > m) {
                        m = dist[Index(x, y)];
                        cible = QPoint(x, y);
                    }
        }
        double meilleur = 1e300;
        QPoint centre(-1, -1);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < L; ++x) {
                // Leaves room for the marker around its centre. A given site too near a border is
                // therefore moved to the closest pixel that qualifies.
                if (dist[Index(x, y)] < 6.5f) continue;
                const double e = std::hypot(x - cible.x(), y - cible.y());
                if (e < meilleur) {
                    meilleur = e;
                    centre = QPoint(x, y);
                }
            }
        if (centre.x() < 0)
            Echec("le canton " + std::to_string(n) + " est trop étroit pour son chef-lieu");
        // From centre to top-left corner: (100, 80) gives (97, 76), and a 7 x 8 marker then covers
        // x 97 to 103 and y 76 to 83.
        g.capitale[n] = centre - QPoint(3, 4);
    }
}

} // namespace

Geographie ConstructionGeographie(const Donnees& d) {
    Geographie g;
    const std::size_t N = std::size_t(L) * H;
    // Every array must have its full size before the stages run, because they write by index.
    // Shading starts at 1 so that pixels Relief skips stay flat.
    g.etiquette.assign(N, 0);
    g.territoire.assign(N, 0);
    g.lac.assign(N, 0);
    g.ombrage.assign(N, 1.0f);
    Territoire(g, d);
    Lacs(g, d);
    Cantons(g, d);
    Lissage(g);
    // Has to follow Lissage, which can cut off new fragments, and precede Boites, CouleursCarte
    // and Capitales, which would otherwise measure labels that still change.
    Fragments(g);
    Boites(g);
    Relief(g, d);
    Rivieres(g, d);
    CouleursCarte(g, d);
    Capitales(g, d);
    return g;
}

} // namespace Contenu
