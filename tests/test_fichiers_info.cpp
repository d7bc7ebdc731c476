/*
 * Checks reading, creating, opening and saving of the information-sheet files, in which record n
 * is a fixed block of 650 bytes starting at 650 * (n - 1). The fixture points both language paths
 * into a temporary folder. A typical test then writes raw bytes there, calls the storage functions
 * and compares the whole file byte for byte, so damage to a neighbouring record shows as well.
 * Expected sheets come from a second, independent reader or from records built by hand. Failure
 * cases use pipes, folders, a path under /proc, a simulated write failure and saves from two
 * processes at once.
 */
#include "tests/test_fichiers_info.h"
#include "platform/Listes.h"
#include "storage/FichiersInfo.h"
#include "storage/Registre.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <sys/stat.h>

using namespace TestFiches;
using TestPartie::Ecrire;
using TestPartie::Lire;
using TestPartie::Mot;

namespace {

// Index 1 of CheminFichierInfo is the French file and index 2 the German one. The fixture creates
// neither, so a test that needs a file writes it first, and the others can check that a file was
// or was not made.
class FichiersInfo : public ::testing::Test {
  protected:
    void SetUp() override {
        NouveauRegistre();
        CreationCleRegistre(CleProduit);
        TestPartie::EtatInitial();
        dossier = DossierTemporaire(QStringLiteral("fiches"));
        RepertoireInformation = dossier;
        francais = dossier + QStringLiteral("/VORLIA.INF");
        allemand = dossier + QStringLiteral("/VORLENZ.INF");
        CheminFichierInfo[1] = francais;
        CheminFichierInfo[2] = allemand;
    }
    // The simulated failure is state held by the platform layer, outside the fixture. Left armed
    // by one test, it would make the saves of the next ones fail, so -1 disarms it after each
    // test.
    void TearDown() override { Plateforme::SimulerPanneRemplacement(-1); }

    QString dossier;
    QString francais;
    QString allemand;
};

// What a reader that never leaves the record and the file must find in
// record n of these bytes.
FicheInfo Attendue(const QByteArray& fichier, int n) {
    // Records count from 1: record 1 starts at byte 0 and record 3 at 1300. The next line refuses
    // n = 0 before its negative offset of -650 can be used.
    const qint64 debut = 650LL * (n - 1);
    if (n < 1 || debut >= fichier.size()) return {};
    // mid() stops at the end of the file, so r is shorter than 650 bytes when the last record is
    // cut. Testing against r.size() therefore covers the record's bound and the file's bound
    // together.
    const QByteArray r = fichier.mid(debut, 650);
    // Reads a signed 16-bit length, low byte first, or gives -1 when its two bytes are not both
    // there. The casts to unsigned keep a byte above 0x7F from spreading its sign: FF FF reads as
    // -1, and 7D 02 as 637.
    auto longueur = [&r](int p) -> int {
        if (p + 2 > r.size()) return -1;
        return static_cast<std::int16_t>(static_cast<std::uint8_t>(r[p]) |
                                         (static_cast<std::uint8_t>(r[p + 1]) << 8));
    };
    const int nom = longueur(0);
    // Two bytes of length come before the name and two after it, so the longest acceptable name is
    // 646 bytes. A name of 647 would push the second length one byte past the record.
    if (nom < 0 || 2 + nom + 2 > 650) return {};
    const int texte = longueur(2 + nom);
    // With a name of 10, a text of 636 gives 4 + 10 + 636 = 650 and fits, while 637 gives 651 and
    // the whole sheet reads as empty, its name included.
    if (texte < 0 || 4 + nom + texte > r.size()) return {};
    return {Plateforme::DepuisAnsi(r.mid(2, nom)), Plateforme::DepuisAnsi(r.mid(4 + nom, texte))};
}

void ExpectFiche(const FicheInfo& lue, const FicheInfo& attendue, const std::string& cas) {
    EXPECT_EQ(lue.Nom, attendue.Nom) << cas;
    EXPECT_EQ(lue.Texte, attendue.Texte) << cas;
}

} // namespace

TEST_F(FichiersInfo, CreationDuFichierDeLaLangueCouranteAvecSonMessage) {
    Repondeur r;
    r.Boite();
    CreationFichierInfo(1);
    r.Verifier();
    EXPECT_EQ(r.Textes, QStringList{Textes[18]});
    EXPECT_EQ(r.Titres, QStringList{Textes[102]});
    EXPECT_EQ(r.Icones[0], QMessageBox::Information);
    const QByteArray f = Lire(francais);
    // 26 records of 650 bytes.
    ASSERT_EQ(f.size(), 16900);
    EXPECT_EQ(f, FichesParDefaut());
    // Checks the name length at the head of each record on its own. It counts Windows-1252 bytes,
    // so an accented letter weighs one.
    for (int i = 1; i <= NombreCantons; ++i)
        EXPECT_EQ(f.mid(650 * (i - 1), 2),
                  Mot(static_cast<std::int16_t>(Ansi(DonneesPays[i].Nom).size())))
            << i;
    EXPECT_FALSE(QFileInfo::exists(allemand));
}

TEST_F(FichiersInfo, LAutreLangueEstCreeeSansMessageAvecLesTextesCourants) {
    Repondeur r;
    // No box is announced to the responder here, unlike the test above: the file of the language
    // not in use is made silently.
    CreationFichierInfo(2);
    r.Verifier();
    // French names and the French advice, whatever the file's own language.
    EXPECT_EQ(Lire(allemand), FichesParDefaut());
    EXPECT_TRUE(Lire(allemand).contains(Ansi(QStringLiteral("Vous pouvez enregistrer"))));
    EXPECT_FALSE(QFileInfo::exists(francais));
}

TEST_F(FichiersInfo, UnFichierDejaLaNEstPasTouche) {
    Ecrire(francais, "pas une fiche");
    Repondeur r;
    // The message is still expected when the file already exists; what must not happen is a write
    // over its content.
    r.Boite();
    CreationFichierInfo(1);
    r.Verifier();
    EXPECT_EQ(Lire(francais), QByteArray("pas une fiche"));
}

TEST_F(FichiersInfo, UneFicheDe646OctetsTientPas647) {
    Ecrire(francais, FichierFiches(26));
    const QByteArray avant = Lire(francais);
    // 4 bytes of lengths + 20 + 626 = 650, exactly one record. The text is made of é, one byte in
    // Windows-1252 but two in UTF-8, so a length counted in the wrong encoding would fail here.
    const FicheInfo pleine{QString(20, u'N'), QString(626, u'é')};
    EXPECT_EQ(LongueurFiche(pleine), 650);
    FicheInfo trop = pleine;
    trop.Texte += u'x';
    EXPECT_EQ(LongueurFiche(trop), 651);
    // One byte too many is refused outright rather than cut, and the file must keep its former
    // bytes.
    EXPECT_FALSE(EcritureFicheInfo(francais, 3, trop));
    EXPECT_EQ(Lire(francais), avant);
    ASSERT_TRUE(EcritureFicheInfo(francais, 3, pleine));
    QByteArray attendu = avant;
    // Sheet 3 covers bytes 1300 to 1949. The full sheet also overwrites the leftover byte that
    // FichierFiches puts at position 640 of the record.
    attendu.replace(1300, 650, Fiche(QByteArray(20, 'N'), QByteArray(626, '\xE9')));
    EXPECT_EQ(Lire(francais), attendu);
    ExpectFiche(LectureFicheInfo(francais, 3), pleine, "pleine");
}

TEST_F(FichiersInfo, LireUneFicheEtSesFinsDeLigne) {
    Ecrire(francais, FichierFiches(2) + Fiche("Z\xFCrich", "Ligne 1\r\nLigne 2"));
    const FicheInfo f = LectureFicheInfo(francais, 3);
    EXPECT_EQ(f.Nom, QStringLiteral("Zürich"));
    EXPECT_EQ(f.Texte, QStringLiteral("Ligne 1\r\nLigne 2"));
    EXPECT_EQ(TexteVersAffichage(f.Texte), QStringLiteral("Ligne 1\nLigne 2"));
    EXPECT_EQ(TexteVersFichier(QStringLiteral("a\nb")), QStringLiteral("a\r\nb"));
    ExpectFiche(LectureFicheInfo(francais, 1), {QStringLiteral("Nom 1"), QStringLiteral("Texte 1")},
                "1");
}

TEST_F(FichiersInfo, DesFichesForgeesSeLisentVides) {
    // Builds a record with the two given lengths whether or not they make sense. A negative name
    // length adds no name bytes, and resize() brings the result to 650, cutting a name of 700 and
    // with it the text length.
    auto longueurs = [](std::int16_t nom, std::int16_t texte) {
        QByteArray b = Mot(nom) + QByteArray(std::max<int>(0, nom), 'a');
        b += Mot(texte);
        b.resize(650, 'b');
        return b;
    };
    struct Cas {
        const char* nom;
        QByteArray octets;
        int fiche;
        bool vide;
    };
    // Pairs of cases sit on each side of a bound. Texts of 636 and 637 after a name of 10 need 650
    // and 651 bytes. Of the cut files, the one needing 209 bytes has 100 and reads empty, while
    // the one needing 14 has 20 and is still readable.
    const std::vector<Cas> cas = {
        {"nom au-delà de l'enregistrement", longueurs(700, 0), 1, true},
        {"nom dont la longueur du texte déborde", longueurs(647, 0), 1, true},
        {"nom négatif", QByteArray("\xFF\xFF", 2) + QByteArray(648, 'a'), 1, true},
        {"texte d'un octet de trop", longueurs(10, 637), 1, true},
        {"texte juste à sa place", longueurs(10, 636), 1, false},
        {"texte négatif", longueurs(10, -5), 1, true},
        {"longueurs maximales", QByteArray("\xFF\x7F\xFF\x7F", 4) + QByteArray(646, 'z'), 1, true},
        {"fichier coupé dans le texte", Fiche("a", "b") + longueurs(5, 200).left(100), 2, true},
        {"fichier coupé après le texte", Fiche("a", "b") + Fiche("court", "texte").left(20), 2,
         false},
        {"fichier coupé dans la longueur", Fiche("a", "b") + QByteArray("\x05", 1), 2, true},
        {"au-delà de la fin", Fiche("a", "b"), 2, true},
        {"fichier vide", QByteArray(), 1, true},
        {"fiche zéro", Fiche("a", "b"), 0, true},
    };
    for (const Cas& c : cas) {
        Ecrire(francais, c.octets);
        const FicheInfo f = LectureFicheInfo(francais, static_cast<std::int16_t>(c.fiche));
        if (c.vide) {
            ExpectFiche(f, {}, c.nom);
        } else {
            ExpectFiche(f, Attendue(c.octets, c.fiche), c.nom);
            // Without this check, a reader and a reference that both wrongly gave an empty sheet
            // would agree and the case would pass.
            EXPECT_FALSE(f.Texte.isEmpty()) << c.nom;
        }
        EXPECT_EQ(Lire(francais), c.octets) << c.nom;
    }
}

TEST_F(FichiersInfo, DesOctetsAuHasardNeSortentNiDeLEnregistrementNiDuFichier) {
    for (unsigned graine = 1; graine <= 20; ++graine) {
        // The file loses 37 to 740 bytes depending on the seed. Up to seed 17 the 26th record is
        // cut short; from seed 18 (666 bytes) it is gone and the 25th is cut instead.
        QByteArray f = OctetsAuHasard(26 * 650 - static_cast<int>(graine * 37), graine);
        // Every other record gets lengths small enough to be read, over
        // bytes of every value.
        for (int k = 0; k < 26; k += 2) {
            const int nom = (k * 7 + static_cast<int>(graine)) % 60;
            f[650 * k] = static_cast<char>(nom);
            f[650 * k + 1] = 0;
            // A cut record may have no room for its text length, and writing there would go past
            // the array.
            if (650 * k + 3 + nom < f.size()) {
                f[650 * k + 2 + nom] = static_cast<char>((k * 97 + graine * 13) % 256);
                // A high byte of 0, 1 or 2 gives text lengths from 0 to 767, so some fit in the
                // record and others run over it.
                f[650 * k + 3 + nom] = static_cast<char>(graine % 3);
            }
        }
        Ecrire(francais, f);
        int lues = 0;
        // Goes to 27, one past the last possible record, which must read as empty.
        for (int n = 1; n <= 27; ++n) {
            const FicheInfo lue = LectureFicheInfo(francais, static_cast<std::int16_t>(n));
            ExpectFiche(lue, Attendue(f, n),
                        "graine " + std::to_string(graine) + " fiche " + std::to_string(n));
            if (!lue.Nom.isEmpty()) ++lues;
        }
        // Proves that the comparison met readable sheets, not just empty ones on both sides.
        EXPECT_GT(lues, 0) << graine;
        EXPECT_EQ(Lire(francais), f) << graine;
    }
}

TEST_F(FichiersInfo, CeQuiNEstPasUnFichierSeLitVideSansAttendre) {
    const QString tube = dossier + QStringLiteral("/tube.INF");
    // Opening a pipe for reading normally blocks until a writer comes, and none does here. A
    // reader that opened it without checking would hang, which the time limit below is meant to
    // show.
    ASSERT_EQ(mkfifo(tube.toLocal8Bit().constData(), 0600), 0);
    const QString sousDossier = dossier + QStringLiteral("/dossier.INF");
    ASSERT_TRUE(QDir().mkdir(sousDossier));
    for (const QString& chemin : {tube, sousDossier, dossier + QStringLiteral("/absent.INF")}) {
        QElapsedTimer t;
        t.start();
        ExpectFiche(LectureFicheInfo(chemin, 1), {}, chemin.toStdString());
        // The absent path is replaced by the folder for the write, because saving to a missing
        // file creates it and would succeed.
        EXPECT_FALSE(EcritureFicheInfo(chemin == tube ? tube : sousDossier, 1, {}));
        EXPECT_LT(t.elapsed(), 2000);
    }
    EXPECT_EQ(OuvertureFichierInfo(tube), OuvertureFiches::Illisible);
    EXPECT_EQ(OuvertureFichierInfo(sousDossier), OuvertureFiches::Illisible);
    EXPECT_EQ(OuvertureFichierInfo(QStringLiteral("/proc/absent/VORLIA.INF")),
              OuvertureFiches::NonInscriptible);
    // The refused writes must leave the pipe and the folder where they were.
    EXPECT_TRUE(QFileInfo(tube).exists());
    EXPECT_TRUE(QFileInfo(sousDossier).isDir());
}

TEST_F(FichiersInfo, LOuvertureCreeUnFichierVideEtNeChangeRien) {
    ASSERT_EQ(OuvertureFichierInfo(francais), OuvertureFiches::Ouvert);
    EXPECT_TRUE(QFileInfo::exists(francais));
    EXPECT_EQ(QFileInfo(francais).size(), 0);
    // The empty file takes a sheet like any other.
    ASSERT_TRUE(EcritureFicheInfo(francais, 2, {QStringLiteral("Deux"), QStringLiteral("2")}));
    // Sheet 2 starts at byte 650, so the missing first record is filled with zeros.
    EXPECT_EQ(Lire(francais), QByteArray(650, '\0') + Fiche("Deux", "2"));
    Ecrire(francais, FichierFiches(3));
    ASSERT_EQ(OuvertureFichierInfo(francais), OuvertureFiches::Ouvert);
    EXPECT_EQ(Lire(francais), FichierFiches(3));
}

TEST_F(FichiersInfo, UneFicheEcriteLaisseLesAutresOctetPourOctet) {
    // Random bytes rather than proper sheets: records that no reader would accept must also
    // survive the save unchanged.
    const QByteArray avant = OctetsAuHasard(26 * 650, 7);
    Ecrire(francais, avant);
    ASSERT_TRUE(EcritureFicheInfo(francais, 5, {QStringLiteral("Genève"), QStringLiteral("Lac")}));
    QByteArray attendu = avant;
    attendu.replace(4 * 650, 650, Fiche("Gen\xE8ve", "Lac"));
    EXPECT_EQ(Lire(francais), attendu);
}

TEST_F(FichiersInfo, UnFichierCourtGranditJusquALaFiche) {
    Ecrire(francais, FichierFiches(3));
    ASSERT_TRUE(EcritureFicheInfo(francais, 10, {QStringLiteral("Dix"), QStringLiteral("x")}));
    const QByteArray apres = Lire(francais);
    // Three sheets end at byte 1950 and sheet 10 ends at 6500. The six records between, 4 to 9,
    // must be zeros.
    ASSERT_EQ(apres.size(), 6500);
    EXPECT_EQ(apres.left(1950), FichierFiches(3));
    EXPECT_EQ(apres.mid(1950, 6 * 650), QByteArray(6 * 650, '\0'));
    EXPECT_EQ(apres.mid(9 * 650), Fiche("Dix", "x"));
    // A missing file is made of empty records up to the sheet.
    ASSERT_TRUE(EcritureFicheInfo(allemand, 2, {QStringLiteral("Zwei"), QString()}));
    EXPECT_EQ(Lire(allemand), QByteArray(650, '\0') + Fiche("Zwei", ""));
}

TEST_F(FichiersInfo, UnFichierCoupeGardeSaFinQuandUneAutreFicheEstEcrite) {
    // The file ends inside the text of its last sheet, which reads as empty
    // and must stay so until that sheet itself is saved.
    for (int coupe : {1, 12, 649}) {
        SCOPED_TRACE(coupe);
        const QByteArray avant = FichierFiches(25) + Fiche("Nom 26", "Texte vingt-six").left(coupe);
        Ecrire(francais, avant);
        // The complete sheet needs 4 + 6 + 15 = 25 bytes. Cuts at 1 and 12 fall before that and
        // read as empty; the cut at 649 loses just a trailing zero, so the sheet stays readable.
        ExpectFiche(LectureFicheInfo(francais, 26), coupe < 25 ? FicheInfo{} : Attendue(avant, 26),
                    "avant");
        const FicheInfo derniere = LectureFicheInfo(francais, 26);
        ASSERT_TRUE(EcritureFicheInfo(francais, 5, {QStringLiteral("Cinq"), QStringLiteral("5")}));
        QByteArray attendu = avant;
        attendu.replace(4 * 650, 650, Fiche("Cinq", "5"));
        // The expected file keeps its odd size. Padding the last record to 650 would turn missing
        // bytes into zeros, and a sheet that read as empty could come back with a truncated text.
        EXPECT_EQ(Lire(francais), attendu);
        ExpectFiche(LectureFicheInfo(francais, 26), derniere, "après");
    }
}

TEST_F(FichiersInfo, UneEcritureRateeLaisseLeFichierIntact) {
    const QByteArray avant = OctetsAuHasard(26 * 650, 11);
    // The failure points run from 0 to 16,899, one short of the file's 16,900 bytes, and 2,603
    // falls inside sheet 5, the one being saved.
    for (qint64 panne : {0LL, 100LL, 650LL * 4 + 3, 650LL * 25 + 649}) {
        Ecrire(francais, avant);
        Plateforme::SimulerPanneRemplacement(panne);
        EXPECT_FALSE(EcritureFicheInfo(francais, 5, {QStringLiteral("Genève"), QString()}))
            << panne;
        Plateforme::SimulerPanneRemplacement(-1);
        EXPECT_EQ(Lire(francais), avant) << panne;
        // Hidden files are listed too, so a temporary file left behind by the failed save would be
        // found under a dotted name as well.
        const QStringList restes =
            QDir(dossier).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        EXPECT_EQ(restes, QStringList{QStringLiteral("VORLIA.INF")}) << panne;
    }
}

TEST_F(FichiersInfo, UnDossierNonInscriptibleDemandeUnAutreDossier) {
    // Folders and files cannot be created under /proc, even with root rights, so the refusal does
    // not depend on who runs the test.
    const QString ancien = QStringLiteral("/proc/vorlia-absent");
    RepertoireInformation = ancien;
    CheminFichierInfo[1] = ancien + QStringLiteral("/VORLIA.INF");
    CheminFichierInfo[2] = ancien + QStringLiteral("/VORLENZ.INF");
    Repondeur r;
    r.Boite().Boite().Boite();
    // Plays the user in the folder dialog that follows the messages: selects the temporary folder,
    // then accepts. The creation resumes with that folder.
    r.Etape([this](QWidget* d) {
        ASSERT_EQ(d->objectName(), QStringLiteral("ParamétrageRépertoires"));
        auto* liste = static_cast<Plateforme::ListeDossiers*>(
            d->findChild<QListWidget*>(QStringLiteral("Répertoire")));
        ASSERT_TRUE(liste->SetPath(dossier));
        d->findChild<QPushButton*>(QStringLiteral("BoutonOK"))->click();
    });
    CreationFichierInfo(1);
    r.Verifier();
    EXPECT_EQ(
        r.Textes,
        (QStringList{Textes[18], Textes[119] + QStringLiteral(" (") + ancien + QStringLiteral("/)"),
                     Textes[135]}));
    EXPECT_EQ(r.Titres, (QStringList{Textes[102], Textes[46], Textes[118]}));
    EXPECT_EQ(ContexteDialogue, Contexte::DossierInformation);
    EXPECT_EQ(RepertoireInformation, dossier);
    // The new folder is also stored in the registry, and the path of the requested language alone
    // is moved to it.
    EXPECT_EQ(ValeurRegistre(CleProduit, QStringLiteral("répertoire information")), dossier);
    EXPECT_EQ(CheminFichierInfo[1], francais);
    EXPECT_EQ(Lire(francais), FichesParDefaut());
    // The other language still points into the former folder, which cannot
    // take its file: nothing is made, nothing asked.
    EXPECT_EQ(CheminFichierInfo[2], ancien + QStringLiteral("/VORLENZ.INF"));
    Repondeur r2;
    CreationFichierInfo(2);
    r2.Verifier();
    EXPECT_FALSE(QFileInfo::exists(allemand));
}

TEST_F(FichiersInfo, DeuxCopiesQuiEnregistrentEnMemeTempsGardentLesDeuxFiches) {
    constexpr int Paires = 100;
    int perdues = 0;
    for (int k = 0; k < Paires; ++k) {
        Ecrire(francais, FichierFiches(26));
        const std::int16_t a = static_cast<std::int16_t>(1 + k % 26);
        // The two sheets differ for each k, since 7 is not a multiple of 26: k = 20 gives 21 and
        // 2. Both saves must therefore survive, with no last one winning.
        const std::int16_t b = static_cast<std::int16_t>(1 + (k + 7) % 26);
        const FicheInfo ficheA{QStringLiteral("Copie A"), QStringLiteral("Texte A %1").arg(k)};
        const FicheInfo ficheB{QStringLiteral("Copie B"), QStringLiteral("Texte B %1").arg(k)};
        ASSERT_TRUE(SauvegardesSimultanees(francais, {{a, ficheA}, {b, ficheB}})) << k;
        QByteArray attendu = FichierFiches(26);
        attendu.replace(650 * (a - 1), 650, Fiche(Ansi(ficheA.Nom), Ansi(ficheA.Texte)));
        attendu.replace(650 * (b - 1), 650, Fiche(Ansi(ficheB.Nom), Ansi(ficheB.Texte)));
        // If both processes read the file before either had written it, the second would put back
        // the other's old sheet. Counting such pairs over all rounds tells a rare race from a
        // constant one.
        if (Lire(francais) != attendu) ++perdues;
    }
    EXPECT_EQ(perdues, 0) << "pairs that lost a sheet, of " << Paires;
    // Nothing left beside the file.
    EXPECT_EQ(QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("VORLIA.INF")});
}
