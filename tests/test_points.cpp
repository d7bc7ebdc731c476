/*
 * Checks the loading of the region map VORLIA.pts and the lookups made on it. Fichier writes small
 * maps as four-byte records into a fresh application folder, and ChargementPoints then loads them
 * through the global CheminApplication. CantonSousPoint answers from the map loaded last, so a
 * load has to come before it. The box tests compare with Textes, which the fixture fills before
 * each test.
 */
#include "engine/Communs.h"
#include "engine/Points.h"
#include "engine/Textes.h"
#include "engine/title/Titre.h"
#include "tests/Outils.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// One record of the map before encoding. In the maps that load, the first is the header, and those
// after it have group 255 and either open a row or start a run.
struct Rec {
    int groupe;
    int x;
    int canton;
};

// Writes a region-map file of these records into a fresh application folder.
void Fichier(const std::vector<Rec>& recs) {
    CheminApplication = DossierTemporaire(QStringLiteral("pts"));
    QFile f(CheminApplication + QStringLiteral("/VORLIA.pts"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (const Rec& r : recs) {
        // The position takes two bytes, low byte first: an x of 300 is written as 44 then 1.
        const char b[4] = {static_cast<char>(r.groupe), static_cast<char>(r.x & 0xFF),
                           static_cast<char>((r.x >> 8) & 0xFF), static_cast<char>(r.canton)};
        f.write(b, 4);
    }
}

const Rec En{0, 0, 4};
// Opens a new row. The runs that follow belong to that row until the next such record.
const Rec Sep{255, 0, 0};

class Points : public ::testing::Test {
  protected:
    void SetUp() override {
        Langue = 1;
        ChargementTextes();
    }
};

} // namespace

TEST_F(Points, FichierAbsent) {
    CheminApplication = DossierTemporaire(QStringLiteral("vide"));
    Repondeur r;
    // The box waits for an answer inside ChargementPoints, so the answer has to be arranged before
    // the call.
    r.Boite();
    EXPECT_FALSE(ChargementPoints());
    r.Verifier();
    ASSERT_EQ(r.Textes.size(), 1);
    EXPECT_EQ(r.Textes[0], Textes[132]);
    EXPECT_EQ(r.Titres[0], Textes[46]);
    EXPECT_EQ(r.Icones[0], QMessageBox::Information);
}

TEST_F(Points, FichiersMalFormes) {
    std::vector<Rec> tropDeSegments{En, Sep};
    // One more run than the 3920 accepted by the test of exact limits, and below, one more row
    // than the 458 accepted there.
    for (int k = 0; k < 3921; ++k) tropDeSegments.push_back(Rec{255, 1 + k % 600, 1 + k % 26});
    tropDeSegments.push_back(Sep);
    std::vector<Rec> tropDeLignes{En};
    for (int k = 0; k < 459; ++k) tropDeLignes.push_back(Sep);
    const std::vector<std::vector<Rec>> cas = {
        {},                            // empty file
        {Rec{0, 0, 3}, Sep},           // wrong format mark
        {Rec{0, 5, 4}, Sep},           // wrong header
        {En, Sep, Rec{7, 10, 1}, Sep}, // a group other than 0 and 255
        {Rec{255, 0, 4}, Sep},         // nothing opened before
        tropDeSegments,
        tropDeLignes,
    };
    for (std::size_t k = 0; k < cas.size(); ++k) {
        Fichier(cas[k]);
        Repondeur r;
        r.Boite();
        EXPECT_FALSE(ChargementPoints()) << k;
        r.Verifier();
        ASSERT_EQ(r.Textes.size(), 1) << k;
        // A damaged map is reported as critical under the file's name, whereas an absent one gives
        // only an information box.
        EXPECT_EQ(r.Textes[0], Textes[27]);
        EXPECT_EQ(r.Titres[0], FichierPoints);
        EXPECT_EQ(r.Icones[0], QMessageBox::Critical);
    }
}

TEST_F(Points, LimitesExactesAcceptees) {
    // The rows are filled up to 458 in all, counting the one opened here before the runs.
    std::vector<Rec> recs{En, Sep};
    for (int k = 0; k < 3920; ++k) recs.push_back(Rec{255, 1 + k, 1 + k % 26});
    while (recs.size() < 1 + 3920 + 458) recs.push_back(Sep);
    Fichier(recs);
    Repondeur r;
    EXPECT_TRUE(ChargementPoints());
}

TEST_F(Points, RechercheDansUneLigne) {
    // Row 0: no runs. Row 1: canton 3 from x 11 to 20, nothing 21 to 30, then canton 5.
    // Row 2: a run starting at 0's right.
    Fichier({En, Sep, Sep, Rec{255, 10, 3}, Rec{255, 20, 0}, Rec{255, 30, 5}, Sep, Rec{255, 1, 7},
             Sep});
    Repondeur r;
    ASSERT_TRUE(ChargementPoints());
    struct Cas {
        int x, y, canton;
    };
    // A run starts just right of its x: in row 1, 10 is still outside and 11 is canton 3. Canton 0
    // ends a run, and the last one goes on to the right, so 600 gives 5. Rows that are empty,
    // negative or past the file give 0.
    for (const Cas c :
         {Cas{50, 0, 0}, Cas{5, 1, 0}, Cas{10, 1, 0}, Cas{11, 1, 3}, Cas{20, 1, 3}, Cas{21, 1, 0},
          Cas{31, 1, 5}, Cas{600, 1, 5}, Cas{1, 2, 0}, Cas{2, 2, 7}, Cas{5, 3, 0}, Cas{5, 456, 0},
          Cas{5, 457, 0}, Cas{5, -1, 0}, Cas{5, 3000, 0}})
        EXPECT_EQ(CantonSousPoint(static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y)),
                  c.canton)
            << c.x << "," << c.y;
}

TEST_F(Points, FiltreParNiveauEtMode) {
    for (auto& p : DonneesPays) p.Trouve = false;
    DonneesPays[4].Trouve = true;
    struct Cas {
        std::int16_t niveau, mode;
        bool apprentissage, filtre;
    };
    // With canton 4 found, level 1 filters it except while learning or in mode 7, and level 2
    // filters it in the modes tried. Levels 0, 3 and 4 do not filter.
    for (const Cas c : {Cas{1, 1, false, true}, Cas{1, 1, true, false}, Cas{1, 7, false, false},
                        Cas{2, 1, false, true}, Cas{2, 7, false, true}, Cas{2, 5, false, true},
                        Cas{1, 5, false, true}, Cas{3, 1, false, false}, Cas{4, 2, false, false},
                        Cas{0, 5, false, false}}) {
        Niveau = c.niveau;
        EtapeEnCours = c.mode;
        Apprentissage = c.apprentissage;
        EXPECT_EQ(ClicFiltre(4), c.filtre) << c.niveau << " " << c.mode;
        // Canton 5 is not found yet, so a click on it passes whatever the level and mode.
        EXPECT_FALSE(ClicFiltre(5));
    }
    // These are globals shared with the other tests of the program, so they are put back at rest.
    Apprentissage = false;
    EtapeEnCours = Mode::Repos;
    Niveau = NiveauJeu::Aucun;
}

TEST_F(Points, LaCarteLivreeSeCharge) {
    CheminApplication = QStringLiteral(VORLIA_APP_DIR);
    // Without the map the load would show its box and fail, so the test is skipped instead.
    if (!QFile::exists(CheminApplication + QStringLiteral("/VORLIA.pts"))) GTEST_SKIP();
    Repondeur r;
    EXPECT_TRUE(ChargementPoints());
}
