// Consistency of the generated content as the program loads it: the region map names exactly
// the cantons that the outlines show, the canton records agree with the pictures, and the
// flags, markers and sounds have the forms the program relies on.

#include "platform/TableChaines.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <map>
#include <set>
#include <string>
#include <vector>

// Q_INIT_RESOURCE cannot be used inside a namespace, hence this function at global scope. The call
// registers the resources even when they are linked from a static library, where nothing else
// might pull them in.
static void InitialisationRessourcesContenu() {
    Q_INIT_RESOURCE(contenu);
}

namespace {

constexpr int NombreCantons = 26;
constexpr int LargeurCarte = 652;
constexpr int HauteurCarte = 456;
// The map viewport's frame: lookup coordinates are map pixels plus 2 on both axes.
constexpr int Cadre = 2;
// The question picture holds an outline of at most this size; larger ones use a miniature.
constexpr int LargeurQuestion = 196;
constexpr int HauteurQuestion = 184;
// The cantons whose outline exceeds the question picture. SeulsLesGrandsCantonsOntUneMiniature
// checks the list both ways, so it must change along with the outlines.
const std::set<int> GrandsCantons = {6, 10, 23};

// A run names the canton for the columns after abscisse, up to and including the abscisse of the
// next run in its row. A pays of 0 means outside every canton.
struct Segment {
    int groupe = 0, abscisse = 0, pays = 0;
};

// The region map as the program's loader reads it, and its lookup.
struct CarteRegions {
    // Empty when the file was read without an error; otherwise the last error met.
    std::string erreur;
    std::vector<Segment> segments;
    std::vector<int> indexLignes; // entry j: runs stored before the (j+1)-th separator
    int enregistrements = 0;

    // The last run that starts strictly left of x gives the canton. With runs (10, canton 5) and
    // (20, 0), x = 10 gives 0, x = 11 to 20 gives 5 and x = 21 gives 0. Row y lies between entries
    // y and y + 1 of indexLignes, so a row without both entries gives 0.
    int Canton(int x, int y) const {
        if (y < 0 || y + 1 >= int(indexLignes.size())) return 0;
        int c = 0;
        for (int k = indexLignes[std::size_t(y)]; k < indexLignes[std::size_t(y) + 1]; ++k) {
            if (segments[std::size_t(k)].abscisse >= x) break;
            c = segments[std::size_t(k)].pays;
        }
        return c;
    }
};

// Reads records of four bytes: group, abscissa on two bytes, canton. The first record is a fixed
// header. A bad header or group is noted in erreur but reading goes on, so callers must test
// erreur before they use the rest.
CarteRegions LectureCarteRegions(const QString& chemin) {
    CarteRegions c;
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) {
        c.erreur = "fichier absent";
        return c;
    }
    const QByteArray o = f.readAll();
    if (o.size() < 4 || o.size() % 4 != 0) {
        c.erreur = "taille qui n'est pas un multiple de 4";
        return c;
    }
    c.enregistrements = int(o.size() / 4);
    for (int n = 0; n < c.enregistrements; ++n) {
        const auto* r = reinterpret_cast<const unsigned char*>(o.constData()) + 4 * n;
        // The abscissa is signed and stored low byte first: the bytes 0, 0x2C, 0x01, 7 give group
        // 0, abscissa 300, canton 7.
        Segment s{r[0], int(std::int16_t(std::uint16_t(r[1] | (r[2] << 8)))), r[3]};
        if (n == 0) {
            if (s.groupe != 0 || s.abscisse != 0 || s.pays != 4) c.erreur = "en-tête invalide";
            continue;
        }
        if (s.groupe != 0 && s.groupe != 255) c.erreur = "groupe invalide";
        // A record with neither abscissa nor canton separates rows and is not stored as a run. It
        // notes how many runs came before it, so two successive separators bound one row, and
        // equal values mean an empty row.
        if (s.abscisse == 0 && s.pays == 0)
            c.indexLignes.push_back(int(c.segments.size()));
        else
            c.segments.push_back(s);
    }
    return c;
}

// The canton and capital entries of the generated table, read by the
// program's own loader; every line must be well formed and appear once.
std::map<int, QString> LectureTable(const QString& source) {
    // The text goes through the program's own table first, then the entries are read back by
    // number: four bases of 26 cantons, 104 in all.
    EXPECT_EQ(Plateforme::ChargerTableChaines(source), 0) << "malformed lines";
    int lignes = 0;
    // Counts the lines that should each give an entry. A repeated number fills one map entry from
    // two lines, and a number outside the four ranges fills none, so either makes this count
    // exceed the map's size.
    for (const QString& l : source.split(u'\n'))
        if (!l.trimmed().isEmpty() && !l.startsWith(u'#')) ++lignes;
    std::map<int, QString> t;
    for (const int base : {2000, 2200, 4000, 4200})
        for (int i = 1; i <= 26; ++i)
            if (Plateforme::ChaineExiste(base + i)) t[base + i] = Plateforme::Chaine(base + i);
    EXPECT_EQ(lignes, static_cast<int>(t.size())) << "duplicate or foreign entries";
    return t;
}

// A missing picture stays null for the callers to detect. The others share one format, so that
// alpha tests and pixel comparisons mean the same for all of them.
QImage Image(const QString& chemin) {
    QImage i(chemin);
    return i.isNull() ? i : i.convertToFormat(QImage::Format_ARGB32);
}

// The arrays are indexed by canton number, from 1 to 26, with slot 0 unused. In nomme, 1 is French
// and 2 is German.
struct Contenu {
    CarteRegions regions;
    std::map<int, QString> table;
    QImage carte;
    QImage inv[NombreCantons + 1], nomme[3][NombreCantons + 1], drapeau[NombreCantons + 1];
    QPoint image[NombreCantons + 1], capitale[NombreCantons + 1];
};

// Loaded once, on the first call, and shared read-only by the tests. A failed check in
// LectureTable() is therefore reported under whichever test runs first.
const Contenu& Charge() {
    static const Contenu c = [] {
        InitialisationRessourcesContenu();
        Contenu c;
        c.regions = LectureCarteRegions(QStringLiteral(VORLIA_APP_DIR "/VORLIA.pts"));
        QFile f(QStringLiteral(":/textes/cantons.txt"));
        if (f.open(QIODevice::ReadOnly)) c.table = LectureTable(QString::fromUtf8(f.readAll()));
        c.carte = Image(QStringLiteral(":/images/carte.png"));
        for (int i = 1; i <= NombreCantons; ++i) {
            c.inv[i] = Image(QStringLiteral(":/images/inv/%1.png").arg(i));
            c.nomme[1][i] = Image(QStringLiteral(":/images/pays/fr/%1.png").arg(i));
            c.nomme[2][i] = Image(QStringLiteral(":/images/pays/de/%1.png").arg(i));
            c.drapeau[i] = Image(QStringLiteral(":/images/drapeau/%1.png").arg(i));
            const QStringList canton = c.table[2000 + i].split(u'#');
            const QStringList capitale = c.table[4000 + i].split(u'#');
            // Fields 2 and 3 are the top-left corner of the canton's outline on the map. A record
            // with the wrong number of fields leaves the point at (0, 0), and
            // EnregistrementsDesCantons reports it.
            if (canton.size() == 5) c.image[i] = QPoint(canton[2].toInt(), canton[3].toInt());
            if (capitale.size() == 3)
                c.capitale[i] = QPoint(capitale[1].toInt(), capitale[2].toInt());
        }
        return c;
    }();
    return c;
}

// A point outside the picture counts as transparent, so callers can pass shifted coordinates
// without checking them.
bool Opaque(const QImage& i, int x, int y) {
    return x >= 0 && y >= 0 && x < i.width() && y < i.height() && qAlpha(i.pixel(x, y)) != 0;
}

TEST(Contenu, CarteDesRegionsDansLesLimitesDuChargeur) {
    const CarteRegions& r = Charge().regions;
    ASSERT_EQ(r.erreur, "");
    EXPECT_LE(r.segments.size(), 3920u);
    EXPECT_LE(r.indexLignes.size(), 458u);
    ASSERT_GE(r.indexLignes.size(), 3u);
    // The two frame rows have no runs; the last row written has some.
    EXPECT_EQ(r.indexLignes[0], 0);
    EXPECT_EQ(r.indexLignes[1], 0);
    EXPECT_EQ(r.indexLignes[2], 0);
    const std::size_t n = r.indexLignes.size();
    EXPECT_LT(r.indexLignes[n - 2], r.indexLignes[n - 1]);
    // Runs after the last separator would belong to no row and could never be found by a lookup.
    EXPECT_EQ(r.indexLignes.back(), int(r.segments.size()));
    for (std::size_t y = 0; y + 1 < n; ++y) {
        for (int k = r.indexLignes[y]; k < r.indexLignes[y + 1]; ++k) {
            const Segment& s = r.segments[std::size_t(k)];
            EXPECT_LE(s.pays, NombreCantons);
            EXPECT_GT(s.abscisse, 0);
            // Abscissas must rise strictly within a row, because Canton() stops at the first run
            // that is not left of x. The first run of a row has no predecessor to compare with.
            if (k > r.indexLignes[y]) {
                EXPECT_GT(s.abscisse, r.segments[std::size_t(k) - 1].abscisse);
            }
        }
        // Every row ends outside any canton.
        if (r.indexLignes[y + 1] > r.indexLignes[y]) {
            // Canton() applies the last run to everything on its right, so a row ending on a
            // canton would extend it to the edge of the map and beyond.
            EXPECT_EQ(r.segments[std::size_t(r.indexLignes[y + 1]) - 1].pays, 0) << "ligne " << y;
        }
    }
}

TEST(Contenu, EnregistrementsDesCantons) {
    const auto& t = Charge().table;
    std::set<int> attendues;
    for (int i = 1; i <= NombreCantons; ++i)
        for (int base : {2000, 2200, 4000, 4200}) attendues.insert(base + i);
    std::set<int> lues;
    for (const auto& [n, texte] : t) lues.insert(n);
    // Comparing the sets catches both absent and surplus numbers.
    EXPECT_EQ(lues, attendues);

    const QRegularExpression entier(QStringLiteral("^[0-9]+$"));
    const QRegularExpression plaque(QStringLiteral("^[A-Z]{2}$"));
    std::set<QString> plaques, nomsFr, nomsDe;
    for (int i = 1; i <= NombreCantons; ++i) {
        SCOPED_TRACE(i);
        // A canton record has five fields: French name, 0, x, y and a plate of two capitals.
        const QStringList canton = t.at(2000 + i).split(u'#');
        ASSERT_EQ(canton.size(), 5);
        EXPECT_FALSE(canton[0].trimmed().isEmpty());
        EXPECT_EQ(canton[1], QStringLiteral("0"));
        EXPECT_TRUE(entier.match(canton[2]).hasMatch());
        EXPECT_TRUE(entier.match(canton[3]).hasMatch());
        EXPECT_TRUE(plaque.match(canton[4]).hasMatch()) << canton[4].toStdString();
        plaques.insert(canton[4]);
        nomsFr.insert(canton[0]);
        // A capital record has three fields: name, x and y of the marker's top-left corner.
        const QStringList capitale = t.at(4000 + i).split(u'#');
        ASSERT_EQ(capitale.size(), 3);
        EXPECT_FALSE(capitale[0].trimmed().isEmpty());
        EXPECT_TRUE(entier.match(capitale[1]).hasMatch());
        EXPECT_TRUE(entier.match(capitale[2]).hasMatch());
        // The German entries hold a name alone, so a separator in them would be read as part of
        // the name.
        for (int n : {2200 + i, 4200 + i}) {
            EXPECT_FALSE(t.at(n).trimmed().isEmpty());
            EXPECT_FALSE(t.at(n).contains(u'#'));
        }
        nomsDe.insert(t.at(2200 + i));
        // Names are stored in saved files in the Windows-1252 code page.
        for (int n : {2000 + i, 2200 + i, 4000 + i, 4200 + i})
            for (QChar ch : t.at(n)) EXPECT_LE(ch.unicode(), 0xFF) << t.at(n).toStdString();
    }
    // Sets drop duplicates, so a size below 26 means that two cantons share a plate or a name.
    EXPECT_EQ(plaques.size(), std::size_t(NombreCantons));
    EXPECT_EQ(nomsFr.size(), std::size_t(NombreCantons));
    EXPECT_EQ(nomsDe.size(), std::size_t(NombreCantons));
}

TEST(Contenu, LaCarteDesRegionsNommeLesCantonsDeLeursContours) {
    const Contenu& c = Charge();
    ASSERT_EQ(c.carte.size(), QSize(LargeurCarte, HauteurCarte));
    // The expected map, built by drawing the 26 outlines on an empty one: each pixel holds its
    // canton's number or 0. The region file is then compared with it pixel by pixel.
    std::vector<int> attendu(std::size_t(LargeurCarte) * HauteurCarte, 0);
    for (int i = 1; i <= NombreCantons; ++i) {
        SCOPED_TRACE(i);
        const QImage& inv = c.inv[i];
        ASSERT_FALSE(inv.isNull());
        // An assertion rather than an expectation: the loop below writes into attendu without a
        // bounds check, so the whole outline must lie on the map.
        ASSERT_TRUE(
            QRect(0, 0, LargeurCarte, HauteurCarte).contains(QRect(c.image[i], inv.size())));
        // Set when an opaque pixel touches the matching edge. All four are needed for the picture
        // to fit its outline exactly, without empty rows or columns around it.
        bool haut = false, bas = false, gauche = false, droite = false;
        for (int y = 0; y < inv.height(); ++y)
            for (int x = 0; x < inv.width(); ++x) {
                const int a = qAlpha(inv.pixel(x, y));
                // A half-transparent pixel would belong to no canton for certain, so only 0 and
                // 255 are accepted.
                ASSERT_TRUE(a == 0 || a == 255) << "bord flou en " << x << "," << y;
                if (!a) continue;
                haut |= y == 0;
                bas |= y == inv.height() - 1;
                gauche |= x == 0;
                droite |= x == inv.width() - 1;
                // Rows of 652 pixels follow one another: for an outline at (100, 50), its pixel
                // (3, 2) is map pixel (103, 52), index 52 * 652 + 103 = 34007.
                int& e =
                    attendu[std::size_t(c.image[i].y() + y) * LargeurCarte + c.image[i].x() + x];
                // A value already set means that another canton owns this pixel; neighbours may
                // touch but not overlap.
                ASSERT_EQ(e, 0) << "contours superposés en " << x << "," << y;
                e = i;
            }
        EXPECT_TRUE(haut && bas && gauche && droite) << "boîte du contour trop large";
    }
    int erreurs = 0;
    for (int y = 0; y < HauteurCarte; ++y)
        for (int x = 0; x < LargeurCarte; ++x) {
            // Map pixel 0 is looked up at 2, and a run covers only what lies after its abscissa,
            // so a canton starting at the map's left edge needs a run at abscissa 1.
            const int lu = c.regions.Canton(x + Cadre, y + Cadre);
            const int e = attendu[std::size_t(y) * LargeurCarte + x];
            // Every difference is counted but only the first ten are described, since one shifted
            // row can produce hundreds.
            if (lu != e && ++erreurs <= 10)
                ADD_FAILURE() << "pixel " << x << "," << y << " : carte " << lu << ", contour "
                              << e;
        }
    EXPECT_EQ(erreurs, 0);
    // The frame of the viewport and the rows beyond the file name nothing.
    for (int x = 0; x < LargeurCarte + 2 * Cadre; ++x)
        for (int y : {0, 1, HauteurCarte + Cadre, HauteurCarte + Cadre + 1})
            EXPECT_EQ(c.regions.Canton(x, y), 0);
}

TEST(Contenu, ChefLieuAuCoeurDeSonCanton) {
    const Contenu& c = Charge();
    for (int i = 1; i <= NombreCantons; ++i) {
        SCOPED_TRACE(i);
        const QPoint p = c.capitale[i];
        // The offset (3, 4) is the middle of the 7 x 8 marker, so a lookup there must name the
        // canton. The loop below checks the marker's 56 pixels against the outline itself.
        EXPECT_EQ(c.regions.Canton(p.x() + 3 + Cadre, p.y() + 4 + Cadre), i);
        // The whole 7 x 8 default marker lies on its canton's territory.
        for (int y = p.y(); y < p.y() + 8; ++y)
            for (int x = p.x(); x < p.x() + 7; ++x)
                EXPECT_TRUE(Opaque(c.inv[i], x - c.image[i].x(), y - c.image[i].y()))
                    << x << "," << y;
    }
}

TEST(Contenu, SeulsLesGrandsCantonsOntUneMiniature) {
    const Contenu& c = Charge();
    for (int i = 1; i <= NombreCantons; ++i) {
        SCOPED_TRACE(i);
        const QSize s = c.inv[i].size();
        // One side too large is enough: an outline of 200 x 100 needs a miniature although its
        // height fits.
        const bool deborde = s.width() > LargeurQuestion || s.height() > HauteurQuestion;
        // The equality works both ways: a large canton absent from the list fails, and so does a
        // listed one that fits.
        EXPECT_EQ(deborde, GrandsCantons.count(i) == 1) << s.width() << " x " << s.height();
        const QImage m = Image(QStringLiteral(":/images/miniature/%1.png").arg(i));
        if (GrandsCantons.count(i)) {
            ASSERT_FALSE(m.isNull());
            EXPECT_LE(m.width(), LargeurQuestion);
            EXPECT_LE(m.height(), HauteurQuestion);
            // Guards against a miniature too small to recognise: 120 x 84 has 10080 pixels and
            // passes, 100 x 100 does not.
            EXPECT_GT(m.width() * m.height(), 100 * 100);
        } else {
            // A canton that fits must have no miniature, so a leftover picture fails here.
            EXPECT_TRUE(m.isNull());
        }
    }
}

TEST(Contenu, LesImagesNommeesCouvrentLeurContour) {
    const Contenu& c = Charge();
    for (int l : {1, 2}) {
        for (int i = 1; i <= NombreCantons; ++i) {
            SCOPED_TRACE(testing::Message() << "langue " << l << ", canton " << i);
            const QImage& n = c.nomme[l][i];
            const QImage& inv = c.inv[i];
            ASSERT_FALSE(n.isNull());
            // The named picture may be larger than the outline, but both are placed by the same
            // top-left corner, which is why their pixels can be compared at equal coordinates.
            EXPECT_GE(n.width(), inv.width());
            EXPECT_GE(n.height(), inv.height());
            EXPECT_TRUE(
                QRect(0, 0, LargeurCarte, HauteurCarte).contains(QRect(c.image[i], n.size())));
            int manquants = 0, differents = 0;
            for (int y = 0; y < inv.height(); ++y)
                for (int x = 0; x < inv.width(); ++x)
                    if (qAlpha(inv.pixel(x, y))) {
                        // Only pixels inside the outline count; there the named picture must be
                        // fully opaque.
                        if (qAlpha(n.pixel(x, y)) != 255) ++manquants;
                        if (n.pixel(x, y) != inv.pixel(x, y)) ++differents;
                    }
            EXPECT_EQ(manquants, 0);
            // Found and not found must look different.
            EXPECT_GT(differents, 0);
        }
        // The name is written on the picture, so the two languages differ where names do.
    }
    for (int i = 1; i <= NombreCantons; ++i) {
        // The French name is the first field of its record, the German one a whole entry. Where
        // the two are equal the pictures may be identical, so they are not compared.
        if (c.table.at(2000 + i).section(u'#', 0, 0) != c.table.at(2200 + i)) {
            EXPECT_NE(c.nomme[1][i], c.nomme[2][i]) << i;
        }
    }
}

TEST(Contenu, DrapeauxDistincts) {
    const Contenu& c = Charge();
    for (int i = 1; i <= NombreCantons; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(c.drapeau[i].size(), QSize(125, 125));
        // Comparing with lower numbers only takes each pair once, 325 pairs for 26 flags.
        for (int j = 1; j < i; ++j) EXPECT_NE(c.drapeau[i], c.drapeau[j]) << j;
    }
}

TEST(Contenu, ImagesDesControles) {
    struct Cas {
        const char* chemin;
        int largeur, hauteur;
    };
    const Cas cas[] = {
        {"rond/ville.png", 7, 8},
        {"rond/pref.png", 7, 8},
        {"rond/noir.png", 16, 16},
        {"rond/jaune.png", 20, 20},
        {"rond/rouge.png", 16, 16},
        {"rond/cible.png", 23, 23},
        {"palette/fermer.png", 19, 19},
        {"patience.png", 179, 125},
        {"icone.png", 64, 64},
        {"ampoule.png", 40, 36},
        {"gruge.png", 40, 36},
        {"passe.png", 40, 36},
        {"scores/fermer.png", 32, 32},
        {"scores/stats.png", 32, 32},
        {"stats/enregistrer.png", 36, 36},
        {"stats/fermer.png", 36, 36},
        {"repertoires/sousdossier.png", 20, 20},
        {"edition/BTNUp.png", 25, 25},
        {"edition/BTNLeft.png", 25, 25},
        {"edition/BTNRight.png", 25, 25},
        {"edition/BTNDown.png", 25, 25},
        {"edition/BTNQuit.png", 33, 33},
    };
    for (const Cas& k : cas) {
        const QImage i = Image(QStringLiteral(":/images/") + QLatin1String(k.chemin));
        // A picture that is missing has size 0 x 0, so this check also proves that the file
        // exists.
        EXPECT_EQ(i.size(), QSize(k.largeur, k.hauteur)) << k.chemin;
    }
    // Markers and swatches are discs: opaque at the centre, transparent in the corners.
    QStringList discs = {QStringLiteral("rond/ville.png"), QStringLiteral("rond/pref.png"),
                         QStringLiteral("rond/noir.png"), QStringLiteral("rond/jaune.png"),
                         QStringLiteral("rond/rouge.png")};
    // The 40 colour swatches get the same disc test as the markers.
    for (int k = 1; k <= 40; ++k) discs << QStringLiteral("couleur/%1.png").arg(k);
    for (const QString& d : discs) {
        const QImage i = Image(QStringLiteral(":/images/") + d);
        ASSERT_FALSE(i.isNull()) << d.toStdString();
        // The centre is found by integer division: pixel (3, 4) for a 7 x 8 disc.
        EXPECT_EQ(qAlpha(i.pixel(i.width() / 2, i.height() / 2)), 255) << d.toStdString();
        EXPECT_EQ(qAlpha(i.pixel(0, 0)), 0) << d.toStdString();
        EXPECT_EQ(qAlpha(i.pixel(i.width() - 1, i.height() - 1)), 0) << d.toStdString();
    }
    EXPECT_EQ(Image(QStringLiteral(":/images/couleur/1.png")).size(), QSize(7, 8));
    // Two different swatches must not have the same colour at their centre.
    EXPECT_NE(Image(QStringLiteral(":/images/couleur/17.png")).pixel(3, 4),
              Image(QStringLiteral(":/images/couleur/14.png")).pixel(3, 4));
}

TEST(Contenu, SonsWavPcm) {
    const char* noms[] = {"carte_er.wav", "carte_ok.wav", "carte_ga.wav", "carte_pe.wav",
                          "carte_hl.wav"};
    std::set<QByteArray> vus;
    for (const char* nom : noms) {
        SCOPED_TRACE(nom);
        QFile f(QStringLiteral(VORLIA_APP_DIR "/") + QLatin1String(nom));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray w = f.readAll();
        // The smallest complete file: 12 bytes of RIFF header, 24 for the format chunk and 8 for
        // the data chunk's header. The header reads below rely on it.
        ASSERT_GE(w.size(), 44);
        // Low byte first: 0x22, 0x56, 0, 0 gives 22050. The conversion to std::uint8_t comes first
        // because char may be signed, and a byte above 0x7F would then spread its sign over the
        // higher bits.
        auto u32 = [&](int o) {
            return std::uint32_t(std::uint8_t(w[o])) | std::uint32_t(std::uint8_t(w[o + 1])) << 8 |
                   std::uint32_t(std::uint8_t(w[o + 2])) << 16 |
                   std::uint32_t(std::uint8_t(w[o + 3])) << 24;
        };
        auto u16 = [&](int o) { return int(std::uint8_t(w[o]) | std::uint8_t(w[o + 1]) << 8); };
        EXPECT_EQ(w.left(4), QByteArray("RIFF"));
        // The RIFF size leaves out its own field and the four letters before it, hence 8 less than
        // the file.
        EXPECT_EQ(u32(4), std::uint32_t(w.size() - 8));
        EXPECT_EQ(w.mid(8, 4), QByteArray("WAVE"));
        int o = 12, frequence = 0, donnees = -1, taille = 0;
        // Walks the chunks in whatever order they come and skips those with other names. Where the
        // samples are is only noted here and checked once the walk is over.
        while (o + 8 <= w.size()) {
            const QByteArray id = w.mid(o, 4);
            const int n = int(u32(o + 4));
            if (id == "fmt ") {
                EXPECT_EQ(u16(o + 8), 1) << "PCM";
                EXPECT_EQ(u16(o + 10), 1) << "mono";
                frequence = int(u32(o + 12));
                EXPECT_TRUE(frequence == 22050 || frequence == 44100) << frequence;
                // Bytes per second: one channel of two-byte samples, so 44100 for a rate of 22050.
                EXPECT_EQ(int(u32(o + 16)), frequence * 2);
                EXPECT_EQ(u16(o + 20), 2);
                EXPECT_EQ(u16(o + 22), 16);
            } else if (id == "data") {
                donnees = o + 8;
                taille = n;
            }
            // Chunks are padded to an even length and the padding is not in their size: a chunk of
            // 5 bytes moves on by 8 + 5 + 1 = 14.
            o += 8 + n + (n & 1);
        }
        ASSERT_GT(frequence, 0);
        ASSERT_GE(donnees, 0);
        // Must hold before the peak loop, which reads samples up to donnees + taille.
        ASSERT_LE(donnees + taille, int(w.size()));
        // Two bytes make a sample, so 22050 bytes at 22050 Hz last 0.5 s.
        const double duree = taille / 2.0 / frequence;
        EXPECT_GE(duree, 0.15);
        EXPECT_LE(duree, 1.2);
        int crete = 0;
        // The highest absolute sample. Each is widened to int before std::abs, so -32768 gives
        // 32768 without overflow.
        for (int k = donnees; k + 1 < donnees + taille; k += 2)
            crete = std::max(crete, std::abs(int(std::int16_t(u16(k)))));
        EXPECT_GT(crete, 3000) << "son muet";
        // The set holds whole file contents; insertion fails when an earlier sound has the same
        // bytes.
        EXPECT_TRUE(vus.insert(w).second) << "son en double";
    }
}

} // namespace
