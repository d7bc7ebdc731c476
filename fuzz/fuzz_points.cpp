// The region map: a file of 4-byte records (group, abscissa, canton). A
// refused file gets the format's message and stays as it was on disk; an
// accepted one answers every lookup as the file says.

#include "engine/Communs.h"
#include "engine/Points.h"
#include "engine/title/Titre.h"
#include "fuzz/Banc.h"

#include <QFile>

namespace {

struct Segment {
    int x;
    int canton;
};

// The file decoded independently of the reader: nullopt when it must be refused.
std::optional<std::vector<std::vector<Segment>>> Modele(const QByteArray& b) {
    const qsizetype n = (b.size() + 3) / 4;
    if (n == 0) return std::nullopt;
    auto octet = [&](qsizetype k) { return k < b.size() ? static_cast<std::uint8_t>(b[k]) : 0; };
    if (octet(0) != 0 || Banc::Mot(b + QByteArray(4, '\0'), 1) != 0 || octet(3) != 4)
        return std::nullopt;
    std::vector<std::vector<Segment>> lignes; // the segments that follow each separator
    int segments = 0;
    for (qsizetype r = 1; r < n; ++r) {
        const std::uint8_t groupe = octet(4 * r);
        const int x = static_cast<std::int16_t>(octet(4 * r + 1) | (octet(4 * r + 2) << 8));
        const int canton = octet(4 * r + 3);
        if (groupe != 0 && groupe != 255) return std::nullopt;
        if (x == 0 && canton == 0) {
            if (lignes.size() == static_cast<std::size_t>(MaxIndexLignes)) return std::nullopt;
            lignes.emplace_back();
        } else {
            if (++segments > MaxSegmentsPoints) return std::nullopt;
            // Segments before the first separator belong to no row.
            if (!lignes.empty()) lignes.back().push_back({x, canton});
        }
    }
    return lignes;
}

int Attendu(const std::vector<std::vector<Segment>>& lignes, int x, int y) {
    // Row y holds the segments between separators y and y + 1; the table has
    // room for the rows whose end it records.
    if (y < 0 || y + 1 >= MaxIndexLignes) return 0;
    if (static_cast<std::size_t>(y + 1) >= lignes.size()) return 0;
    int canton = 0;
    for (const Segment& s : lignes[y]) {
        if (s.x >= x) break;
        canton = s.canton;
    }
    return canton;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Banc::Initialiser(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray octets = Banc::Octets(data, size);
    const QString chemin = CheminApplication + QStringLiteral("/VORLIA.pts");
    Banc::EcrireFichier(chemin, octets);
    Banc::OublierBoites();
    const bool charge = ChargementPoints();
    const auto modele = Modele(octets);
    VERIFIER(Banc::LireFichier(chemin) == octets, QStringLiteral("the file changed on disk"));
    VERIFIER(charge == modele.has_value(),
             QStringLiteral("read %1, the format says %2").arg(charge).arg(modele.has_value()));
    if (!charge) {
        VERIFIER(Banc::Boites().size() == 1, QStringLiteral("%1 boxes").arg(Banc::Boites().size()));
        const Banc::Boite& b = Banc::Boites()[0];
        VERIFIER(b.Texte == Textes[27] && b.Titre == FichierPoints &&
                     b.Icone == Plateforme::Icone::Critique,
                 b.Texte + u'|' + b.Titre);
        return 0;
    }
    VERIFIER(Banc::Boites().empty(), Banc::Boites()[0].Texte);
    // Every segment's edges on a spread of rows (every row of a small map),
    // and a few rows past the ones the file holds.
    const auto& lignes = *modele;
    const std::size_t pas = lignes.size() / 48 + 1;
    for (std::size_t y = 0; y < lignes.size() + 2 && y < 600; y += (y < 8 ? 1 : pas)) {
        std::vector<int> xs{-1, 0, 1, 32767};
        if (y < lignes.size())
            for (const Segment& s : lignes[y]) xs.insert(xs.end(), {s.x - 1, s.x, s.x + 1});
        for (int x : xs) {
            const auto x16 = static_cast<std::int16_t>(x);
            const int lu = CantonSousPoint(x16, static_cast<std::int16_t>(y));
            const int attendu = Attendu(lignes, x16, static_cast<int>(y));
            VERIFIER(lu == attendu, QStringLiteral("(%1, %2): %3, the file says %4")
                                        .arg(x)
                                        .arg(y)
                                        .arg(lu)
                                        .arg(attendu));
        }
    }
    for (int y : {-32768, -1, MaxIndexLignes - 1, MaxIndexLignes, 32767})
        VERIFIER(CantonSousPoint(5, static_cast<std::int16_t>(y)) == 0, QString::number(y));
    return 0;
}
