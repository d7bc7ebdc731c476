#pragma once
// The country as a raster: which canton lies under each pixel of the map picture, the lakes,
// the rivers' ink, the relief shading, each canton's box, capital point and map colour.

#include "donnees.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace Contenu {

inline constexpr int LargeurCarte = 652;
inline constexpr int HauteurCarte = 456;

struct Geographie {
    std::vector<std::uint8_t> etiquette;  // canton 1..26, 0 outside the country and on lakes
    std::vector<std::uint8_t> territoire; // inside the country's border, lakes included
    std::vector<std::uint8_t> lac;
    std::vector<float> ombrage; // relief shading factor, 1 = flat
    QImage rivieres;            // the rivers' ink, anti-aliased, transparent elsewhere
    QRect boite[NombreCantons + 1];
    QPoint capitale[NombreCantons + 1]; // top-left corner of the 7 x 8 default marker
    int couleur[NombreCantons + 1] = {};

    int Canton(int x, int y) const {
        if (x < 0 || y < 0 || x >= LargeurCarte || y >= HauteurCarte) return 0;
        return etiquette[std::size_t(y) * LargeurCarte + x];
    }
    bool Lac(int x, int y) const {
        if (x < 0 || y < 0 || x >= LargeurCarte || y >= HauteurCarte) return false;
        return lac[std::size_t(y) * LargeurCarte + x] != 0;
    }
    bool Territoire(int x, int y) const {
        if (x < 0 || y < 0 || x >= LargeurCarte || y >= HauteurCarte) return false;
        return territoire[std::size_t(y) * LargeurCarte + x] != 0;
    }
};

// Throws std::runtime_error when the data cannot give 26 sound cantons.
Geographie ConstructionGeographie(const Donnees& d);

// Chamfer distance, in pixels, from each pixel where `dans` holds to the nearest one where it
// does not; outside the map counts as `horsCarte` (0: not inside, a large value: inside).
template <class F> std::vector<float> Distance(F dans, float horsCarte) {
    constexpr int L = LargeurCarte, H = HauteurCarte;
    const float grand = 1e6f, a = 1.0f, b = 1.4142f;
    std::vector<float> d(std::size_t(L) * H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < L; ++x) d[std::size_t(y) * L + x] = dans(x, y) ? grand : 0.0f;
    auto v = [&](int x, int y) {
        return (x < 0 || y < 0 || x >= L || y >= H) ? horsCarte : d[std::size_t(y) * L + x];
    };
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < L; ++x) {
            float& c = d[std::size_t(y) * L + x];
            if (c == 0) continue;
            c = std::min(
                {c, v(x - 1, y) + a, v(x, y - 1) + a, v(x - 1, y - 1) + b, v(x + 1, y - 1) + b});
        }
    for (int y = H - 1; y >= 0; --y)
        for (int x = L - 1; x >= 0; --x) {
            float& c = d[std::size_t(y) * L + x];
            if (c == 0) continue;
            c = std::min(
                {c, v(x + 1, y) + a, v(x, y + 1) + a, v(x + 1, y + 1) + b, v(x - 1, y + 1) + b});
        }
    return d;
}

// Points of a Catmull-Rom curve through `p`, about `pas` pixels apart.
std::vector<QPointF> Courbe(const std::vector<QPointF>& p, bool fermee, double pas);

} // namespace Contenu
