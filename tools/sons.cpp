#include "sons.h"

#include "bruit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace Contenu {

namespace {

constexpr double F = FrequenceSons;
constexpr double DeuxPi = 2 * std::numbers::pi;

using Signal = std::vector<double>;

// One note with partials (multiple of the pitch, amplitude), a short attack and an
// exponential decay, added into the signal at `debut` seconds.
void Note(Signal& s, double debut, double duree, double hauteur,
          std::initializer_list<std::pair<double, double>> partiels, double amplitude,
          double attaque, double amortissement, double glissement = 0) {
    const auto i0 = std::size_t(debut * F);
    const auto n = std::size_t(duree * F);
    if (s.size() < i0 + n) s.resize(i0 + n, 0.0);
    double phase[8] = {};
    for (std::size_t i = 0; i < n; ++i) {
        const double t = i / F;
        double env = t < attaque ? t / attaque : std::exp(-(t - attaque) * amortissement);
        const double fin = duree - t;
        if (fin < 0.012) env *= fin / 0.012; // no click at the end
        const double f = hauteur * (1 + glissement * t / duree);
        double v = 0;
        int k = 0;
        for (auto [mult, amp] : partiels) {
            phase[k] += DeuxPi * f * mult / F;
            v += amp * std::sin(phase[k]);
            ++k;
        }
        s[i0 + i] += amplitude * env * v;
    }
}

// A soft "page" rustle: filtered noise with a swell.
void Froissement(Signal& s, double debut, double duree, double amplitude) {
    const auto i0 = std::size_t(debut * F);
    const auto n = std::size_t(duree * F);
    if (s.size() < i0 + n) s.resize(i0 + n, 0.0);
    Alea a(0x5EED0F);
    double bas = 0, plusBas = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / n;
        const double bruit = a.Reel() * 2 - 1;
        bas += 0.35 * (bruit - bas);
        plusBas += 0.08 * (bas - plusBas);
        const double env = std::sin(std::numbers::pi * t) * std::sin(std::numbers::pi * t);
        s[i0 + i] += amplitude * env * (bas - plusBas);
    }
}

QByteArray Wav(Signal s, double niveau) {
    // Gentle low-pass for a rounder sound, then normalise to the wanted level.
    double y = 0;
    for (double& v : s) {
        y += 0.55 * (v - y);
        v = y;
    }
    double crete = 0;
    for (double v : s) crete = std::max(crete, std::fabs(v));
    if (crete > 0)
        for (double& v : s) v *= niveau / crete;
    const std::size_t n = s.size();
    for (std::size_t i = 0; i < std::min<std::size_t>(n, 200); ++i) s[n - 1 - i] *= i / 200.0;

    QByteArray w;
    auto u32 = [&](std::uint32_t v) {
        for (int k = 0; k < 4; ++k) w.append(char((v >> (8 * k)) & 0xFF));
    };
    auto u16 = [&](std::uint16_t v) {
        w.append(char(v & 0xFF));
        w.append(char(v >> 8));
    };
    const auto octets = std::uint32_t(n * 2);
    w.append("RIFF", 4);
    u32(36 + octets);
    w.append("WAVE", 4);
    w.append("fmt ", 4);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(std::uint32_t(F));
    u32(std::uint32_t(F) * 2);
    u16(2);
    u16(16);
    w.append("data", 4);
    u32(octets);
    for (double v : s) {
        const auto e = std::int16_t(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
        u16(std::uint16_t(e));
    }
    return w;
}

} // namespace

std::map<QString, QByteArray> Sons() {
    std::map<QString, QByteArray> res;
    {
        // Wrong click: a soft low double tone, the second a step lower.
        Signal s;
        const std::initializer_list<std::pair<double, double>> p = {{1, 1}, {2, 0.35}, {3, 0.12}};
        Note(s, 0.0, 0.16, 220.0, p, 1.0, 0.012, 14);
        Note(s, 0.19, 0.22, 185.0, p, 1.0, 0.012, 11);
        res[QStringLiteral("carte_er.wav")] = Wav(s, 0.55);
    }
    {
        // Right answer: a bright two-note chime with bell partials.
        Signal s;
        const std::initializer_list<std::pair<double, double>> cloche = {
            {1, 1}, {2.01, 0.45}, {2.76, 0.2}, {4.07, 0.08}};
        Note(s, 0.0, 0.5, 1046.5, cloche, 0.8, 0.004, 7);
        Note(s, 0.085, 0.52, 1568.0, cloche, 0.9, 0.004, 6);
        res[QStringLiteral("carte_ok.wav")] = Wav(s, 0.6);
    }
    {
        // Stage won: a little rising fanfare, brass-like.
        Signal s;
        const std::initializer_list<std::pair<double, double>> cuivre = {
            {1, 1}, {2, 0.55}, {3, 0.35}, {4, 0.2}, {5, 0.1}};
        const double notes[] = {392.0, 523.25, 659.25};
        for (int k = 0; k < 3; ++k) Note(s, 0.13 * k, 0.15, notes[k], cuivre, 0.8, 0.015, 5);
        Note(s, 0.39, 0.55, 783.99, cuivre, 0.9, 0.02, 3.2);
        Note(s, 0.39, 0.55, 523.25, cuivre, 0.45, 0.02, 3.2);
        res[QStringLiteral("carte_ga.wav")] = Wav(s, 0.62);
    }
    {
        // Lost: falling tones, the last one sagging.
        Signal s;
        const std::initializer_list<std::pair<double, double>> p = {
            {1, 1}, {2, 0.5}, {3, 0.25}, {4, 0.1}};
        const double notes[] = {392.0, 369.99, 349.23};
        for (int k = 0; k < 3; ++k) Note(s, 0.22 * k, 0.22, notes[k], p, 0.8, 0.015, 3);
        Note(s, 0.66, 0.5, 329.63, p, 0.85, 0.015, 2.5, -0.06);
        res[QStringLiteral("carte_pe.wav")] = Wav(s, 0.55);
    }
    {
        // Information sheet: a page turned, then a soft bell.
        Signal s;
        Froissement(s, 0.0, 0.16, 0.6);
        Note(s, 0.1, 0.5, 880.0, {{1, 1}, {2, 0.25}, {3, 0.06}}, 0.5, 0.01, 6);
        res[QStringLiteral("carte_hl.wav")] = Wav(s, 0.45);
    }
    return res;
}

} // namespace Contenu
