/*
 * Opens the main window in a game folder prepared for the test and checks what start-up does about
 * the French and German sheet files. Missing files are created with default sheets, existing
 * content is left alone, and start-up still reaches its resting state when the folder cannot be
 * written. The message boxes and dialogs expected are queued on a Repondeur before Ouvrir, because
 * they appear while that call is running; Verifier comes after it.
 */
#include "engine/Communs.h"
#include "engine/Textes.h"
#include "engine/title/Titre.h"
#include "platform/Controles.h"
#include "tests/test_ecran_outils.h"
#include "tests/test_fichiers_info.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <sys/stat.h>

using namespace TestFiches;

namespace {

// The main window's start-up looks for the sheet files of both languages.
class DemarrageFiches : public EcranTest {
  protected:
    void SetUp() override {
        // The base set-up fills dossier, so the two paths can only be built after it.
        EcranTest::SetUp();
        francais = dossier + QStringLiteral("/VORLIA.INF");
        allemand = dossier + QStringLiteral("/VORLENZ.INF");
    }
    QString francais;
    QString allemand;
};

} // namespace

TEST_F(DemarrageFiches, LePremierDemarrageEnFrancaisCreeLesDeuxFichiers) {
    QFile::remove(francais);
    QFile::remove(allemand);
    Repondeur r;
    r.Boite();
    Ouvrir(EcranDeTest(1280, 1024, 994));
    r.Verifier();
    EXPECT_EQ(r.Textes, QStringList{Textes[18]});
    EXPECT_EQ(r.Titres, QStringList{Textes[102]});
    EXPECT_EQ(r.Icones[0], QMessageBox::Information);
    // 26 sheets of 650 bytes each make 16900.
    ASSERT_EQ(TestPartie::Lire(francais).size(), 16900);
    EXPECT_EQ(TestPartie::Lire(francais), FichesParDefaut());
    // The German file with the French names and advice.
    EXPECT_EQ(TestPartie::Lire(allemand), FichesParDefaut());
    EXPECT_EQ(CheminFichierInfo[1], francais);
    EXPECT_EQ(CheminFichierInfo[2], allemand);
    EXPECT_EQ(EtapeEnCours, Mode::Repos);
}

TEST_F(DemarrageFiches, LeFichierDeLAutreLangueEstCreeEnSilence) {
    // Ten bytes are no full record, yet the file is kept as it is and no box appears.
    TestPartie::Ecrire(francais, "mes fiches");
    QFile::remove(allemand);
    Repondeur r;
    Ouvrir(EcranDeTest(1280, 1024, 994));
    r.Verifier();
    EXPECT_EQ(TestPartie::Lire(francais), QByteArray("mes fiches"));
    EXPECT_EQ(TestPartie::Lire(allemand), FichesParDefaut());
}

TEST_F(DemarrageFiches, EnAllemandLeFichierFrancaisManquantPrendLesTextesAllemands) {
    // The default sheets take their texts from the loaded language, so the language and its texts
    // are set before the window opens.
    Langue = 2;
    ChargementTextes();
    QFile::remove(francais);
    Repondeur r;
    Ouvrir(EcranDeTest(1280, 1024, 994));
    r.Verifier();
    EXPECT_EQ(TestPartie::Lire(francais), FichesParDefaut());
    EXPECT_TRUE(TestPartie::Lire(francais).contains(Ansi(Textes[103])));
    EXPECT_EQ(TestPartie::Lire(allemand), QByteArray());
}

TEST_F(DemarrageFiches, UnDossierQuiNeSEcritPasLaisseLeDemarrageAller) {
    // No folder can be created under /proc, so writing the files fails. Closing the folder dialog
    // leads to a second round, which has two boxes instead of three because the first notice,
    // Textes[18], is shown once.
    RepertoireInformation = QStringLiteral("/proc/vorlia-fiches");
    auto fermer = [](QWidget* d) {
        ASSERT_EQ(d->objectName(), QStringLiteral("ParamétrageRépertoires"));
        EXPECT_TRUE(TestPartie::FermetureSysteme(d));
    };
    Repondeur r;
    r.Boite().Boite().Boite().Etape(fermer);
    r.Boite().Boite().Etape(fermer);
    Ouvrir(EcranDeTest(1280, 1024, 994));
    r.Verifier();
    const QString dossierAffiche = QStringLiteral(" (/proc/vorlia-fiches/)");
    EXPECT_EQ(r.Textes, (QStringList{Textes[18], Textes[119] + dossierAffiche, Textes[135],
                                     Textes[119] + dossierAffiche, Textes[135]}));
    EXPECT_EQ(EtapeEnCours, Mode::Repos);
    EXPECT_TRUE(ecran->isVisible());
    EXPECT_TRUE(Plateforme::Visible(ecran->ImageRégion[0]));
}

TEST_F(DemarrageFiches, UnTubeALaPlaceDuFichierEstLaisseTel) {
    QFile::remove(francais);
    // Opening a pipe for writing waits for a reader, so a start-up that treated it as an ordinary
    // file would hang here.
    ASSERT_EQ(mkfifo(francais.toLocal8Bit().constData(), 0600), 0);
    Repondeur r;
    r.Boite();
    Ouvrir(EcranDeTest(1280, 1024, 994));
    r.Verifier();
    EXPECT_EQ(r.Textes, QStringList{Textes[18]});
    const QFileInfo i(francais);
    EXPECT_TRUE(i.exists() && !i.isFile());
    EXPECT_EQ(EtapeEnCours, Mode::Repos);
}
