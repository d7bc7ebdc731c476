#pragma once
// Deterministic noise and pseudo-random numbers: the content must come out the same on every
// build, so nothing here depends on the clock, the platform's generator or the address space.

#include <cmath>
#include <cstdint>

namespace Contenu {

inline std::uint64_t Melange(std::uint64_t z) {
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Small generator for the stipple, the sound noise and the like.
class Alea {
  public:
    explicit Alea(std::uint64_t graine) : etat_(graine) {}
    std::uint64_t Suivant() { return Melange(etat_++); }
    // Uniform in [0, 1).
    double Reel() { return double(Suivant() >> 11) * (1.0 / 9007199254740992.0); }

  private:
    std::uint64_t etat_;
};

// Gradient noise in the plane, about -1..1, and its fractal sum.
class Bruit {
  public:
    explicit Bruit(std::uint64_t graine) : graine_(graine) {}

    double Valeur(double x, double y) const {
        const double fx = std::floor(x), fy = std::floor(y);
        const auto ix = std::int64_t(fx), iy = std::int64_t(fy);
        const double dx = x - fx, dy = y - fy;
        const double u = Lissage(dx), v = Lissage(dy);
        const double a = Gradient(ix, iy, dx, dy);
        const double b = Gradient(ix + 1, iy, dx - 1, dy);
        const double c = Gradient(ix, iy + 1, dx, dy - 1);
        const double d = Gradient(ix + 1, iy + 1, dx - 1, dy - 1);
        const double haut = a + (b - a) * u;
        const double bas = c + (d - c) * u;
        return (haut + (bas - haut) * v) * 1.4;
    }

    double Fractal(double x, double y, int octaves) const {
        double somme = 0, amplitude = 1, total = 0, frequence = 1;
        for (int k = 0; k < octaves; ++k) {
            somme += amplitude * Valeur(x * frequence + 17.3 * k, y * frequence - 9.1 * k);
            total += amplitude;
            amplitude *= 0.5;
            frequence *= 2.03;
        }
        return somme / total;
    }

  private:
    static double Lissage(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

    double Gradient(std::int64_t ix, std::int64_t iy, double dx, double dy) const {
        static constexpr double s = 0.70710678118654752;
        static constexpr double gx[8] = {1, -1, 0, 0, s, -s, s, -s};
        static constexpr double gy[8] = {0, 0, 1, -1, s, s, -s, -s};
        const std::uint64_t h =
            Melange(graine_ ^ Melange(std::uint64_t(ix) * 0x9E3779B1ull +
                                      std::uint64_t(iy) * 0x85EBCA77C2B2AE63ull));
        const int k = int(h & 7);
        return gx[k] * dx + gy[k] * dy;
    }

    std::uint64_t graine_;
};

} // namespace Contenu
