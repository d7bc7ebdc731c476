/*
 * Checks the text layer through its global tables: cutting fields out of strings, reading numbers,
 * loading texts by language and parsing the string table. The loaders take the language from the
 * global Langue, so each test sets it before calling ChargementTextes, and ChargementPays follows
 * where country data is needed. These globals and the string table outlive a single test, so a
 * test that changes game state has to put it back.
 */
#include "engine/Communs.h"
#include "engine/Textes.h"
#include "engine/title/Titre.h"
#include "platform/TableChaines.h"

#include <gtest/gtest.h>

TEST(Textes, ExtractionDesChamps) {
    struct Cas {
        const char* texte;
        int n;
        const char* champ;
    };
    // Fields count from 1. An index that is zero, negative or past the last field gives an empty
    // string, the same result as a field that is present but empty, as in "a#b#" with 3.
    for (const Cas c : {Cas{"a#b#c", 1, "a"}, Cas{"a#b#c", 2, "b"}, Cas{"a#b#c", 3, "c"},
                        Cas{"a#b#c", 4, ""}, Cas{"a#b#c", 0, ""}, Cas{"a#b#c", -1, ""},
                        Cas{"abc", 1, "abc"}, Cas{"abc", 2, ""}, Cas{"a#b#", 3, ""},
                        Cas{"a#b#", 2, "b"}, Cas{"", 1, ""}, Cas{"#", 1, ""}, Cas{"#x", 2, "x"}})
        EXPECT_EQ(ExtractionChamp(QString::fromUtf8(c.texte), static_cast<std::int16_t>(c.n)),
                  QString::fromUtf8(c.champ))
            << c.texte << " " << c.n;
}

TEST(Textes, LectureDesNombres) {
    struct Cas {
        const char* texte;
        int valeur;
    };
    // Reading stops at the first character that cannot continue the number, so "1e3" gives 1.
    // Halves go to the even neighbour (2.5 gives 2, 3.5 gives 4), and large values stop at 32767,
    // the 16-bit maximum.
    for (const Cas c : {Cas{"12ab", 12}, Cas{"", 0}, Cas{" 7", 7}, Cas{"  2", 2}, Cas{"-3", -3},
                        Cas{"2.5", 2}, Cas{"3.5", 4}, Cas{"2.6x", 3}, Cas{"abc", 0}, Cas{".", 0},
                        Cas{"-", 0}, Cas{"1e3", 1}, Cas{"99999999999", 32767}})
        EXPECT_EQ(EntierTexte(QString::fromUtf8(c.texte)), c.valeur) << c.texte;
}

TEST(Textes, ChargementParLangue) {
    for (const int l : {1, 2, 3, 0}) {
        Langue = static_cast<std::int16_t>(l);
        ChargementTextes();
        // Only 1 and 2 are accepted; 3 and 0 must make ChargementTextes write 1 back into Langue.
        const int attendue = l == 2 ? 2 : 1;
        EXPECT_EQ(Langue, attendue);
        EXPECT_EQ(NombreTextes, 172);
        EXPECT_EQ(NombreLangues, 2);
        // One slot more than NombreTextes keeps index 172 valid. The ASSERT leaves the test before
        // Textes[72] could be read from a table that is too short.
        ASSERT_EQ(static_cast<int>(Textes.size()), 173);
        EXPECT_EQ(Textes[72],
                  attendue == 1 ? QStringLiteral("Cantons") : QStringLiteral("Kantone"));
        EXPECT_EQ(FichierAide[1], QStringLiteral("VORLIA.HLP"));
        EXPECT_EQ(FichierAide[2], QStringLiteral("VORLENZ.HLP"));
        EXPECT_EQ(NomFichierInfo[1], QStringLiteral("VORLIA.INF"));
        EXPECT_EQ(NomFichierInfo[2], QStringLiteral("VORLENZ.INF"));
    }
}

TEST(Textes, LesTextesFixesDeLaTable) {
    EXPECT_EQ(Plateforme::Chaine(1000), QStringLiteral("Version 6.07 du 30/07/2008"));
    EXPECT_EQ(Plateforme::Chaine(1110), QStringLiteral("Les cantons vorlias "));
    // The second language repeats the numbering 250 entries higher, so text 110 is at 1110 and at
    // 1360.
    EXPECT_EQ(Plateforme::Chaine(1250 + 110), QStringLiteral("Die Vorlenzer Kantone "));
    EXPECT_EQ(Plateforme::Chaine(1164), QStringLiteral("  "));
    EXPECT_EQ(Plateforme::Chaine(1250 + 167), QStringLiteral("  "));
    EXPECT_EQ(Plateforme::Chaine(1126), Plateforme::Chaine(1250 + 126));
    EXPECT_TRUE(Plateforme::Chaine(1069).contains(QChar(10)));
    for (const int n : {16, 95, 123, 126})
        for (const int l : {0, 250}) {
            const QString t = Plateforme::Chaine(1000 + l + n);
            EXPECT_TRUE(t.contains(QStringLiteral("orbelune.example"))) << n;
        }
}

TEST(Textes, LeChangementDeLangueGardeLEtatDuJeu) {
    Langue = 1;
    ChargementTextes();
    ChargementPays();
    DonneesPays[3].Trouve = true;
    DonneesPays[3].Exclu = true;
    DonneesPays[3].Pertes = {5, 1, 4, 0, 0};
    DonneesPays[3].TrouveEtape[2] = true;
    const QString plaque = Plaques[3];
    const auto x = DonneesPays[3].ImageX;
    Langue = 2;
    ChargementTextes();
    ChargementPays();
    EXPECT_TRUE(DonneesPays[3].Trouve);
    EXPECT_TRUE(DonneesPays[3].Exclu);
    EXPECT_EQ(DonneesPays[3].Pertes[0], 5);
    EXPECT_TRUE(DonneesPays[3].TrouveEtape[2]);
    EXPECT_EQ(Plaques[3], plaque);
    EXPECT_EQ(DonneesPays[3].ImageX, x);
    EXPECT_EQ(DonneesPays[3].Nom, ExtractionChamp(Plateforme::Chaine(2203), 1));
    // Clears the progress set above and returns to language 1 for the tests that run later in the
    // same process.
    DonneesPays[3] = DescriptionPays{};
    Langue = 1;
    ChargementTextes();
}

TEST(Textes, UneTableMalFormeeNeCassePasLesAutresEntrees) {
    // The four rejected lines are 90002 (no quotes), 90003 (unclosed quote), xyz (no number) and
    // 90005 (unknown escape). The # line is skipped without being counted.
    const int mauvaises = Plateforme::ChargerTableChaines(
        QStringLiteral("90001 \"bon\"\n90002 sans guillemets\n90003 \"non fermé\n# commentaire\n"
                       "90004 \"a\\\"b\\\\c\\nd\"\nxyz \"x\"\n90005 \"\\q\"\n"));
    EXPECT_EQ(mauvaises, 4);
    EXPECT_EQ(Plateforme::Chaine(90001), QStringLiteral("bon"));
    EXPECT_EQ(Plateforme::Chaine(90004), QStringLiteral("a\"b\\c\nd"));
    EXPECT_FALSE(Plateforme::ChaineExiste(90002));
}
