/*
 * These tests write, load and reset the settings file through global state, then compare that
 * state, the bytes on disk and the launch path in the registry. The fixture gives each test a
 * fresh registry and folder, with one path for the default file and one for another file. A
 * typical test fills the globals or writes raw bytes, sets FichierParametrage, queues the expected
 * message boxes in a Repondeur, and then calls EcritureParametrage or ChargementParametrage. The
 * queue must be ready before the call, since the boxes open during it. Loading can itself change
 * FichierParametrage, so tests that load again after a fallback must set it again.
 */
#include "storage/Registre.h"
#include "tests/test_partie_outils.h"

#include <QDir>
#include <QFileInfo>

using namespace TestPartie;

namespace {

class Parametrage : public ::testing::Test {
  protected:
    void SetUp() override {
        NouveauRegistre();
        CreationCleRegistre(CleProduit);
        EtatInitial();
        dossier = DossierTemporaire(QStringLiteral("parametrage"));
        RepertoireSauvegarde = dossier;
        defaut = dossier + QStringLiteral("/VORLIA.SCS");
        autre = dossier + QStringLiteral("/autre.SCS");
    }
    // The simulated failure is set outside the fixture and would outlast the test that set it; -1
    // takes it away so that later tests can write again.
    void TearDown() override { Plateforme::SimulerPanneRemplacement(-1); }

    QString Lancement() {
        QString v;
        LectureValeurRegistre(CleProduit, QStringLiteral("fichier de lancement"), v);
        return v;
    }
    // Checks the state left when no file could be used: stages in the order 1 to 4, no canton
    // excluded, four empty tables, and both the global path and the registry value pointing to the
    // default file. The ten slots of each table are read as well as the counts, so old names left
    // behind a zero count are caught. It does not require the default file to exist.
    void ExpectParametrageParDefaut() {
        EXPECT_EQ(OrdreEtapes, (std::array<std::int16_t, 5>{0, 1, 2, 3, 4}));
        for (int i = 1; i <= NombreCantons; ++i) EXPECT_FALSE(DonneesPays[i].Exclu) << i;
        for (int l = 1; l <= 4; ++l) {
            EXPECT_EQ(NombreScores[l], 0) << l;
            for (int i = 1; i <= 10; ++i) {
                EXPECT_EQ(MeilleursScores[l][i].Score, 0);
                EXPECT_EQ(MeilleursScores[l][i].Nom, QString());
            }
        }
        EXPECT_EQ(FichierParametrage, defaut);
        EXPECT_EQ(Lancement(), defaut);
    }
    // Fills ranks 1 to n with falling scores and rising durations: n = 3 gives scores 999, 998,
    // 997 and durations 10, 20, 30. Keep n at 10 or below, the size of a full table. Slots after n
    // keep what they had.
    void Remplir(int niveau, int n) {
        NombreScores[niveau] = static_cast<std::int16_t>(n);
        for (int i = 1; i <= n; ++i)
            MeilleursScores[niveau][i] = {QStringLiteral("J%1").arg(i), 1000 - i, 10 * i};
    }

    QString dossier;
    QString defaut;
    QString autre;
};

} // namespace

// Fixes the layout byte for byte. Eight records of 128 bytes come first (version, language, number
// of stages, number of cantons, four stages), then 26 exclusions, then one record per score: 8 +
// 26 + 3 = 37.
TEST_F(Parametrage, UnFichierEcritALaDispositionExacte) {
    Langue = 2;
    OrdreEtapes = {0, 2, 4, 1, 0};
    DonneesPays[3].Exclu = true;
    DonneesPays[26].Exclu = true;
    NombreScores[1] = 2;
    MeilleursScores[1][1] = {QStringLiteral("Zoé"), 999000, 125};
    MeilleursScores[1][2] = {QStringLiteral("Jean Müller"), -875017, 3601};
    NombreScores[3] = 1;
    MeilleursScores[3][1] = {QStringLiteral("Ève"), 42, 0};
    FichierParametrage = autre;
    Repondeur r;
    EcritureParametrage(true);
    r.Verifier();

    std::array<bool, 27> exclus{};
    exclus[3] = exclus[26] = true;
    QByteArray attendu = Enregistrement(Texte("Version 6.07 du 30/07/2008"));
    attendu += Enregistrement(Mot(2));
    attendu += Enregistrement(Mot(4));
    attendu += Enregistrement(Mot(26));
    // Slot 0 of OrdreEtapes is not stored; slots 1 to 4 are written even when they hold 0.
    for (std::int16_t e : {2, 4, 1, 0}) attendu += Enregistrement(Mot(e));
    for (int i = 1; i <= 26; ++i)
        attendu += Enregistrement(exclus[i] ? QByteArray("\xFF\xFF", 2) : QByteArray(2, '\0'));
    // A name has a 16-bit length, low byte first, then one byte per character, so é is the single
    // byte E9. The explicit size 5 (2 + 3) is needed because the zero byte would otherwise end the
    // string early.
    attendu += Enregistrement(QByteArray("\x03\x00Zo\xE9", 5) + Long(999000) + Long(125) + Mot(1));
    attendu += Enregistrement(QByteArray("\x0B\x00Jean M\xFCller", 13) + Long(-875017) +
                              Long(3601) + Mot(1));
    // Level 2 has no entry and leaves no gap: the level 3 entry follows directly, and its last
    // word tells which table it belongs to.
    attendu += Enregistrement(QByteArray("\x03\x00\xC8ve", 5) + Long(42) + Long(0) + Mot(3));
    const QByteArray ecrit = Lire(autre);
    EXPECT_EQ(ecrit.size(), 37 * 128);
    EXPECT_EQ(ecrit.toHex(), attendu.toHex());
    // Nothing is left beside the file.
    EXPECT_EQ(QDir(dossier).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("autre.SCS")});
}

// With false, the four entries in memory are left out and the file stops after 8 + 26 = 34
// records.
TEST_F(Parametrage, SansScoresLeFichierFinitApresLesExclusions) {
    Remplir(2, 4);
    FichierParametrage = autre;
    Repondeur r;
    EcritureParametrage(false);
    EXPECT_EQ(Lire(autre).size(), 34 * 128);
}

TEST_F(Parametrage, CeQuiEstEcritSeRelitALIdentique) {
    OrdreEtapes = {0, 4, 3, 0, 0};
    DonneesPays[7].Exclu = true;
    Remplir(1, 10);
    Remplir(4, 3);
    const auto tables = MeilleursScores;
    FichierParametrage = autre;
    Repondeur r;
    EcritureParametrage(true);
    // The order and the exclusion are changed between writing and loading, so the values checked
    // below must have come from the file.
    OrdreEtapes = {0, 1, 2, 3, 4};
    DonneesPays[7].Exclu = false;
    ChargementParametrage();
    r.Verifier();
    EXPECT_EQ(FichierParametrage, autre);
    EXPECT_EQ(OrdreEtapes, (std::array<std::int16_t, 5>{0, 4, 3, 0, 0}));
    EXPECT_TRUE(DonneesPays[7].Exclu);
    EXPECT_EQ(NombreScores, (std::array<std::int16_t, 5>{0, 10, 0, 0, 3}));
    for (int l = 1; l <= 4; ++l)
        for (int i = 1; i <= NombreScores[l]; ++i) {
            EXPECT_EQ(MeilleursScores[l][i].Nom, tables[l][i].Nom);
            EXPECT_EQ(MeilleursScores[l][i].Score, tables[l][i].Score);
            EXPECT_EQ(MeilleursScores[l][i].Duree, tables[l][i].Duree);
        }
}

// Version 6.99 passes because the major number is still 6; the minor number and the date may
// differ.
TEST_F(Parametrage, UneVersionDeMemeNumeroMajeurEstAcceptee) {
    Ecrire(autre,
           FichierBrut("Version 6.99 du 01/01/2030", 4, 26, {3, 1, 0, 0}, {}, {{"Max", 5, 6, 2}}));
    FichierParametrage = autre;
    Repondeur r;
    ChargementParametrage();
    EXPECT_EQ(FichierParametrage, autre);
    EXPECT_EQ(OrdreEtapes[1], 3);
    EXPECT_EQ(NombreScores[2], 1);
    EXPECT_EQ(MeilleursScores[2][1].Nom, QStringLiteral("Max"));
}

// Loading must replace the tables, not add to them. Each level is already full, so a load that
// appended would meet an eleventh entry on the second pass. The tenth score stays 100 - 10 = 90.
TEST_F(Parametrage, OnzeChargementsDonnentLesMemesDixEntrees) {
    std::vector<EntreeBrute> entrees;
    for (std::int16_t l = 1; l <= 4; ++l)
        for (int i = 1; i <= 10; ++i) entrees.push_back({"N", 100 - i, i, l});
    Ecrire(autre, FichierValide(entrees));
    FichierParametrage = autre;
    Repondeur r;
    for (int fois = 0; fois < 11; ++fois) {
        ChargementParametrage();
        for (int l = 1; l <= 4; ++l) {
            ASSERT_EQ(NombreScores[l], 10);
            EXPECT_EQ(MeilleursScores[l][10].Score, 90);
        }
    }
}

// A file of 34 records is complete, not cut short: it is accepted, and the three scores already in
// memory are dropped.
TEST_F(Parametrage, UnFichierQuiFinitApresLesExclusionsDonneDesTablesVides) {
    Remplir(1, 3);
    Ecrire(autre, FichierValide());
    FichierParametrage = autre;
    Repondeur r;
    ChargementParametrage();
    EXPECT_EQ(FichierParametrage, autre);
    EXPECT_EQ(NombreScores, (std::array<std::int16_t, 5>{}));
}

// Answering No keeps the tables and the 36 records (34 + 2 entries). Answering Yes empties the
// tables and rewrites the file at once with 34.
TEST_F(Parametrage, LaRemiseAZeroVideLeFichier) {
    Ecrire(autre, FichierValide({{"A", 10, 1, 1}, {"B", 9, 1, 3}}));
    FichierParametrage = autre;
    {
        Repondeur r;
        r.Boite(QMessageBox::No);
        ChargementParametrage();
        RemiseAZeroScores();
        r.Verifier();
        EXPECT_EQ(r.Textes, QStringList{Textes[30]});
        EXPECT_EQ(r.Titres, QStringList{Textes[31]});
        EXPECT_EQ(r.Icones[0], QMessageBox::Question);
        EXPECT_EQ(NombreScores[1], 1);
        EXPECT_EQ(Lire(autre).size(), 36 * 128);
    }
    Repondeur r;
    r.Boite(QMessageBox::Yes);
    RemiseAZeroScores();
    r.Verifier();
    EXPECT_EQ(NombreScores, (std::array<std::int16_t, 5>{}));
    EXPECT_EQ(Lire(autre).size(), 34 * 128);
    // New scores are put in memory so that the reload proves the file itself was emptied, not just
    // the tables.
    Remplir(1, 2);
    ChargementParametrage();
    EXPECT_EQ(NombreScores, (std::array<std::int16_t, 5>{}));
}

// A missing file is no error: with no default file either, the defaults are set without a box, and
// nothing is created on disk.
TEST_F(Parametrage, UnFichierAbsentDonneLeParametrageParDefautSansMessage) {
    FichierParametrage = autre;
    OrdreEtapes = {0, 4, 0, 0, 0};
    DonneesPays[5].Exclu = true;
    Remplir(3, 2);
    Repondeur r;
    ChargementParametrage();
    ExpectParametrageParDefaut();
    EXPECT_FALSE(QFileInfo::exists(defaut));
}

// When the launch file is missing but the default one exists, the default is loaded in full and
// becomes the current file, in memory and in the registry.
TEST_F(Parametrage, UnFichierDeLancementAbsentGardeLesScoresDuFichierParDefaut) {
    const QByteArray octets =
        FichierBrut("Version 6.07 du 30/07/2008", 4, 26, {2, 1, 0, 0}, {}, {{"Lou", 77, 8, 4}});
    Ecrire(defaut, octets);
    FichierParametrage = autre;
    Repondeur r;
    ChargementParametrage();
    EXPECT_EQ(FichierParametrage, defaut);
    EXPECT_EQ(Lancement(), defaut);
    EXPECT_EQ(OrdreEtapes, (std::array<std::int16_t, 5>{0, 2, 1, 0, 0}));
    ASSERT_EQ(NombreScores[4], 1);
    EXPECT_EQ(MeilleursScores[4][1].Nom, QStringLiteral("Lou"));
    // The next ranking rewrites it with the entry it already had.
    EcritureParametrage(true);
    EXPECT_EQ(Lire(defaut), octets);
}

// As a mere fallback, a default file that cannot be used (25 cantons instead of 26) brings no
// message, unlike a refused launch file.
TEST_F(Parametrage, UnFichierParDefautIllisibleEstIgnoreEtLaisseEnPlace) {
    const QByteArray octets =
        FichierBrut("Version 6.07 du 30/07/2008", 4, 25, {1, 2, 3, 4}, {}, {});
    Ecrire(defaut, octets);
    FichierParametrage = autre;
    Repondeur r;
    ChargementParametrage();
    ExpectParametrageParDefaut();
    EXPECT_EQ(Lire(defaut), octets);
}

TEST_F(Parametrage, UnFichierRefuseEstSignaleEtLeFichierParDefautRepris) {
    Ecrire(autre, FichierBrut("Version 5.12 du 01/01/2001", 4, 26, {1, 2, 3, 4}, {}, {}));
    Ecrire(defaut, FichierValide({{"Ana", 3, 4, 1}}));
    FichierParametrage = autre;
    Repondeur r;
    r.Boite();
    ChargementParametrage();
    r.Verifier();
    EXPECT_EQ(r.Textes, QStringList{autre + QStringLiteral(" : ") + Textes[27]});
    EXPECT_EQ(FichierParametrage, defaut);
    EXPECT_EQ(NombreScores[1], 1);
}

// Here the default file is itself the launch file. One box is queued, so the fallback must not
// read and report the same file a second time.
TEST_F(Parametrage, UnFichierParDefautRefuseNEstLuQuUneFois) {
    const QByteArray octets = FichierValide({{"X", 1, 1, 5}});
    Ecrire(defaut, octets);
    FichierParametrage = defaut;
    Repondeur r;
    r.Boite();
    ChargementParametrage();
    r.Verifier();
    ExpectParametrageParDefaut();
    EXPECT_EQ(Lire(defaut), octets);
}

TEST_F(Parametrage, LesFichiersRefusesSontSignalesEtLaissesIntacts) {
    std::vector<EntreeBrute> onze;
    for (int i = 0; i < 11; ++i) onze.push_back({"Onze", 50 - i, 1, 2});
    const QByteArray valide = FichierValide({{"Bon", 10, 2, 1}});
    // Offset 34 * 128 is the low byte of the first entry's name length. 200 is more than a record
    // of 128 bytes can hold.
    QByteArray nomTropLong = valide;
    nomTropLong[34 * 128] = static_cast<char>(200);
    // Setting the high byte to 0x80 sets the sign bit: the length of "Bon", 3, becomes 0x8003, or
    // -32765 as a signed 16-bit value.
    QByteArray longueurNegative = valide;
    longueurNegative[34 * 128 + 1] = static_cast<char>(0x80);
    // Byte 1 is the high byte of the version length, so a 1 there adds 256 and takes the text past
    // its record.
    QByteArray versionTropLongue = valide;
    versionTropLongue[1] = static_cast<char>(1);
    struct Cas {
        const char* nom;
        QByteArray octets;
    };
    const std::vector<Cas> cas = {
        {"autre version majeure",
         FichierBrut("Version 5.07 du 30/07/2008", 4, 26, {1, 2, 3, 4}, {}, {})},
        {"pas de version", FichierBrut("Vorlia 6.07", 4, 26, {1, 2, 3, 4}, {}, {})},
        {"trois étapes", FichierBrut("Version 6.07 du 30/07/2008", 3, 26, {1, 2, 3, 4}, {}, {})},
        {"25 cantons", FichierBrut("Version 6.07 du 30/07/2008", 4, 25, {1, 2, 3, 4}, {}, {})},
        {"étape inconnue", FichierBrut("Version 6.07 du 30/07/2008", 4, 26, {1, 7, 3, 4}, {}, {})},
        {"étape négative", FichierBrut("Version 6.07 du 30/07/2008", 4, 26, {-1, 2, 3, 4}, {}, {})},
        {"niveau 5", FichierValide({{"Cinq", 10, 1, 5}})},
        {"niveau 0", FichierValide({{"Zéro", 10, 1, 0}})},
        {"onzième entrée", FichierValide(onze)},
        {"nom au-delà de son enregistrement", nomTropLong},
        {"longueur de nom négative", longueurNegative},
        {"version au-delà de son enregistrement", versionTropLongue},
        {"coupé au milieu des exclusions", valide.left(20 * 128)},
        {"coupé dans l'enregistrement 3", valide.left(2 * 128 + 1)},
        {"réduit à sa version", valide.left(128)},
        {"vide", QByteArray()},
    };
    // Each pass starts from a changed order and four scores, to show that a refusal clears them.
    // The path must be set again too, because the previous refusal moved it to the default file.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Ecrire(autre, c.octets);
        FichierParametrage = autre;
        OrdreEtapes = {0, 3, 0, 0, 0};
        Remplir(1, 4);
        Repondeur r;
        r.Boite();
        ChargementParametrage();
        r.Verifier();
        ASSERT_EQ(r.Textes.size(), 1);
        EXPECT_EQ(r.Textes[0], autre + QStringLiteral(" : ") + Textes[27]);
        EXPECT_EQ(r.Titres[0], Textes[28]);
        EXPECT_EQ(r.Icones[0], QMessageBox::Warning);
        ExpectParametrageParDefaut();
        EXPECT_EQ(Lire(autre), c.octets);
    }
}

// A write that fails part way must leave the old bytes, the scores in memory and the folder
// listing as they were, so no partial file may stay behind.
TEST_F(Parametrage, UneEcritureInterrompueLaisseLAncienFichierEntier) {
    Ecrire(autre, FichierValide({{"Ancien", 500, 60, 1}}));
    const QByteArray avant = Lire(autre);
    FichierParametrage = autre;
    Remplir(1, 3);
    // The failure comes before the first byte, inside the first record, and at byte 391, which is
    // 7 bytes into the fourth record.
    for (const qint64 coupure : {0, 5, 128 * 3 + 7}) {
        SCOPED_TRACE(coupure);
        Plateforme::SimulerPanneRemplacement(coupure);
        Repondeur r;
        r.Boite();
        EcritureParametrage(true);
        r.Verifier();
        EXPECT_EQ(r.Textes, QStringList{Textes[134] + u' ' + autre});
        EXPECT_EQ(r.Titres, QStringList{Textes[46]});
        EXPECT_EQ(r.Icones[0], QMessageBox::Warning);
        EXPECT_EQ(Lire(autre), avant);
        EXPECT_EQ(NombreScores[1], 3);
        EXPECT_EQ(QDir(dossier).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("autre.SCS")});
    }
}

// A folder that does not exist gives the same warning as an interrupted write; the call returns
// normally and creates nothing.
TEST_F(Parametrage, UnDossierInexistantEstSignaleSansArreterLeJeu) {
    FichierParametrage = dossier + QStringLiteral("/absent/VORLIA.SCS");
    Repondeur r;
    r.Boite();
    EcritureParametrage(true);
    r.Verifier();
    EXPECT_EQ(r.Textes, QStringList{Textes[134] + u' ' + FichierParametrage});
    EXPECT_FALSE(QFileInfo::exists(FichierParametrage));
}
