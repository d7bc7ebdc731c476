/*
 * Runs the program's start-up against prepared settings and a simulated screen, then checks what
 * it leaves behind: windows, sound scheme, globals, labels, menus, stacking and pictures. The
 * Demarrage fixture writes the settings and sounds first, and its tests then call Main() or
 * ::Demarrage() themselves, so whatever a test changes in the settings or in CheminApplication has
 * to come before that call. The fixtures built on EcranTest work on the main window directly, to
 * look at it before, during and after its load. The engine's state lives in globals such as
 * Langue, EtapeEnCours and HauteurFenetre, which the tests set or compare directly.
 */
#include "engine/Affichage.h"
#include "engine/Communs.h"
#include "engine/Demarrage.h"
#include "engine/Libelles.h"
#include "engine/Pays.h"
#include "engine/Reponses.h"
#include "engine/Textes.h"
#include "engine/title/Titre.h"
#include "platform/Aide.h"
#include "platform/Controles.h"
#include "platform/Fenetre.h"
#include "platform/Horloge.h"
#include "platform/Images.h"
#include "platform/TableChaines.h"
#include "storage/Registre.h"
#include "tests/Outils.h"
#include "tests/test_ecran_outils.h"
#include "windows/Patience.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QIcon>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

using namespace Plateforme;

namespace {

// The prefix ends with a separator because CleSon appends the event name straight to it:
// SystemHand gives ...\.Default\SystemHand\.current.
const QString Sons = QStringLiteral("HKEY_CURRENT_USER\\AppEvents\\Schemes\\Apps\\.Default\\");
// SetUp and both sound checks loop over this one list, so an event added here is written and
// verified everywhere at once.
const char* const Evenements[] = {"SystemExclamation", "SystemAsterisk", "SystemHand",
                                  "SystemQuestion"};

QString CleSon(const char* evenement) {
    return Sons + QLatin1String(evenement) + QStringLiteral("\\.current");
}

// Goes by the object name, which has to match exactly, so a window renamed in its own code would
// count as closed here.
bool FenetreOuverte(const QString& nom) {
    const auto& f = Fenetres();
    return std::any_of(f.begin(), f.end(), [&](QWidget* w) { return w->objectName() == nom; });
}

// The settings as an earlier run of this version left them, and a sound
// scheme of the user's.
class Demarrage : public ::testing::Test {
  protected:
    // The fresh registry comes first, since everything written afterwards goes into it, and
    // dossier must be set before Installer, which builds three of its values from it. Turning off
    // Qt's quit on last window closed keeps a test that closes the main window from asking the
    // whole test application to quit.
    void SetUp() override {
        NouveauRegistre();
        QApplication::setQuitOnLastWindowClosed(false);
        dossier = DossierTemporaire(QStringLiteral("sauvegarde"));
        FichiersInfoPresents(dossier);
        Installer(QStringLiteral(" 1"));
        // Each event gets a path of its own, such as /sons/SystemHand.wav, so values restored to
        // the wrong event would fail the check as surely as values lost.
        for (const char* e : Evenements)
            EcrireRegistre(CleSon(e), QString(),
                           QStringLiteral("/sons/%1.wav").arg(QLatin1String(e)));
        // These sizes are globals that outlive a window, and DimensionnementCarte keeps a size
        // that is already set. Zero makes each test start without the size of the window before
        // it.
        HauteurFenetre = 0;
        LargeurFenetre = 0;
        SimulerEcran(EcranDeTest(1280, 1024, 1024));
    }
    // The window is destroyed first, while the simulated screen is still in place; the real screen
    // comes back last. The splash is closed here as well because a test that stops early may leave
    // it open.
    void TearDown() override {
        ecran.reset();
        FermeturePatience();
        SimulerEcran(std::nullopt);
    }
    // The language is a number written as text with a leading space, " 1" or " 2". Calling this
    // again simply overwrites the values, which is how EnAllemand changes the language after
    // SetUp; it has an effect on the start-up only if it comes before ::Demarrage().
    void Installer(const QString& langue) {
        EcrireRegistre(CleProduit, QStringLiteral("version"), Chaine(1000));
        EcrireRegistre(CleProduit, QStringLiteral("langue"), langue);
        EcrireRegistre(CleProduit, QStringLiteral("joueur"), QString());
        EcrireRegistre(CleProduit, QStringLiteral("répertoire"), dossier);
        EcrireRegistre(CleProduit, QStringLiteral("fichier de lancement"),
                       dossier + QStringLiteral("/VORLIA.SCS"));
        EcrireRegistre(CleProduit, QStringLiteral("répertoire information"), dossier);
        // The date goes under the family key, not the product key like the values above, and is
        // today's, so the settings look as if last used on the day the test runs.
        EcrireRegistre(CleFamille, QStringLiteral("date"), TexteDate(Aujourdhui()));
    }
    // Rebuilds the paths by the same pattern as SetUp, so the two must change together. The event
    // name is added to a failure because the loop would otherwise not tell which sound differs.
    void SonsDeLUtilisateur() {
        for (const char* e : Evenements)
            EXPECT_EQ(ValeurRegistre(CleSon(e), QString()),
                      QStringLiteral("/sons/%1.wav").arg(QLatin1String(e)))
                << e;
    }
    void SonsCoupes() {
        for (const char* e : Evenements)
            EXPECT_EQ(ValeurRegistre(CleSon(e), QString()), QString()) << e;
    }
    // Lets the main window become active: the splash then closes.
    void Activer() {
        AttendreQue([] { return !FenetreOuverte(QStringLiteral("Patience")); }, 1000);
    }
    // Owns the window that ::Demarrage() returns as a plain pointer. Closing the window therefore
    // must not delete it: the tests go on to query it after it has closed, and TearDown destroys
    // it.
    std::unique_ptr<EcranPrincipal> ecran;
    QString dossier;
};

// Opens the window in SetUp, so each test starts from a finished load on a 1280 x 1024 screen. The
// other EcranTest fixtures here leave the opening to the test, because what happens before or
// during it is what they look at.
class EtatInitial : public EcranTest {
  protected:
    void SetUp() override {
        EcranTest::SetUp();
        Ouvrir(EcranDeTest(1280, 1024, 1024));
    }
};

} // namespace

TEST_F(Demarrage, SansCarteDesRegionsAucuneFenetre) {
    // The test program's own folder has no region map.
    Repondeur r;
    // The reply is arranged before Main() because the message box comes up inside that call.
    // Afterwards r holds the text, title and icon of each box it met, and the size is asserted
    // before the first entries are read.
    r.Boite();
    const int code = Main();
    r.Verifier();
    EXPECT_NE(code, 0);
    ASSERT_EQ(r.Textes.size(), 1);
    EXPECT_EQ(r.Textes[0], Textes[132]);
    EXPECT_EQ(r.Titres[0], Textes[46]);
    EXPECT_EQ(r.Icones[0], QMessageBox::Information);
    EXPECT_EQ(FenetrePrincipale(), nullptr);
    EXPECT_FALSE(FenetreOuverte(QStringLiteral("Patience")));
    // Qt's list of top-level widgets includes hidden ones, so a window may still exist here; what
    // counts is that none is shown.
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->isVisible());
    SonsDeLUtilisateur();
}

TEST_F(Demarrage, DemarrageEtQuitter) {
    CheminApplication = QStringLiteral(VORLIA_APP_DIR);
    // The leading :: is needed: inside these tests the plain name means the fixture class, not the
    // engine's start-up function.
    ecran.reset(::Demarrage());
    ASSERT_TRUE(ecran);
    EXPECT_EQ(FenetrePrincipale(), ecran.get());
    EXPECT_TRUE(ecran->isVisible());
    EXPECT_FALSE(ecran->isModal());
    // The user's sounds are silenced for as long as the program runs and put back when it quits,
    // so this check and the one at the end of the test form a pair.
    SonsCoupes();
    EXPECT_TRUE(SonActif);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    Activer();
    EXPECT_FALSE(FenetreOuverte(QStringLiteral("Patience")));
    // Later activations find nothing to close.
    ecran->Form_Activate();
    EXPECT_TRUE(ecran->isVisible());

    // Quitting hides the window and unregisters it at once, but the object lives on in ecran,
    // which is why isVisible() can still be called on it.
    ecran->FichierQuitter->trigger();
    EXPECT_FALSE(ecran->isVisible());
    EXPECT_EQ(FenetrePrincipale(), nullptr);
    SonsDeLUtilisateur();
}

// What the start-up decodes ahead is what the splash and the main window
// then take, in the order they take it, and all of it is taken.
TEST_F(Demarrage, LesImagesPrevuesSontCellesQuePrendLePremierEcran) {
    CheminApplication = QStringLiteral(VORLIA_APP_DIR);
    // The icon is decoded for the first window of the process.
    QGuiApplication::setWindowIcon(QIcon());
    // Recording starts before anything is requested, so no early request is missed, and the
    // requests are read before it is switched off.
    Images::Enregistrer(true);
    Images::Prevoir(ImagesPremierEcran());
    ecran.reset(::Demarrage());
    const QStringList demandees = Images::Demandees();
    Images::Enregistrer(false);
    ASSERT_TRUE(ecran);
    QStringList premieres;
    // A picture may be requested several times; keeping the first request of each preserves the
    // order of first use. Requests a, b, a, c become a, b, c, which must equal the announced list
    // both in content and in order.
    for (const QString& c : demandees)
        if (!premieres.contains(c)) premieres << c;
    EXPECT_EQ(premieres.join(u'\n').toStdString(), ImagesPremierEcran().join(u'\n').toStdString());
    // A picture still waiting here would have been decoded ahead for nothing.
    for (const QString& c : ImagesPremierEcran())
        EXPECT_FALSE(Images::EnAttente(c)) << c.toStdString();
}

TEST_F(Demarrage, LaCaseDeFermetureQuitteAussi) {
    CheminApplication = QStringLiteral(VORLIA_APP_DIR);
    ecran.reset(::Demarrage());
    ASSERT_TRUE(ecran);
    Activer();
    // close() returns true when the window accepts the close event, so a handler that refused it
    // would fail here. This route must give the same result as the Quit entry: no registered main
    // window and the user's sounds restored.
    EXPECT_TRUE(ecran->close());
    EXPECT_EQ(FenetrePrincipale(), nullptr);
    SonsDeLUtilisateur();
}

TEST_F(Demarrage, LaPremiereActivationFermeLaFenetreDePatience) {
    CheminApplication = QStringLiteral(VORLIA_APP_DIR);
    ecran.reset(::Demarrage());
    ASSERT_TRUE(ecran);
    Activer();
    // The start-up splash is already gone after Activer(), so a second one is opened to show that
    // Form_Activate itself does the closing, and does so on a later call too.
    AffichagePatience();
    ASSERT_TRUE(FenetreOuverte(QStringLiteral("Patience")));
    ecran->Form_Activate();
    EXPECT_FALSE(FenetreOuverte(QStringLiteral("Patience")));
}

TEST_F(Demarrage, EnAllemand) {
    Installer(QStringLiteral(" 2"));
    CheminApplication = QStringLiteral(VORLIA_APP_DIR);
    ecran.reset(::Demarrage());
    ASSERT_TRUE(ecran);
    EXPECT_EQ(Langue, 2);
    // The German text number n is string 1250 + n: the title, text 110, is string 1360, and the
    // prompt, text 113, is string 1363. MenusEtLibelles reads the same numbers through Textes.
    EXPECT_EQ(ecran->windowTitle(), Chaine(1250 + 110));
    EXPECT_EQ(ecran->QueFaire->text(), Chaine(1250 + 113));
    EXPECT_EQ(Aide::Fichier(), CheminApplication + QStringLiteral("/VORLENZ.HLP"));
    // Qt's own buttons speak the language too.
    QMessageBox boite;
    boite.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(boite.button(QMessageBox::Yes)->text().remove(u'&'), QStringLiteral("Ja"));
    EXPECT_EQ(boite.button(QMessageBox::No)->text().remove(u'&'), QStringLiteral("Nein"));
    // Langue alone does not change Qt's own texts; TraductionsQt() has to follow it. A new box is
    // built afterwards because a standard button gets its text when it is created. The ampersands
    // removed before comparing are keyboard mnemonics.
    Langue = 1;
    TraductionsQt();
    QMessageBox francais;
    francais.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(francais.button(QMessageBox::Yes)->text().remove(u'&'), QStringLiteral("Oui"));
    EXPECT_EQ(francais.button(QMessageBox::No)->text().remove(u'&'), QStringLiteral("Non"));
}

// The loaded main window asked for before it has loaded is a caller's fault
// that stops a debug build where it happens; only the window's own load may
// ask that early. With no main window at all the engine goes on without a
// display.
class ContratDeathTest : public EcranTest {};

TEST_F(ContratDeathTest, LaFenetreChargeeDemandeeAvantSonChargement) {
#ifdef QT_NO_DEBUG
    // Without assertions the calls below would not stop the process, so each EXPECT_DEATH would
    // fail; the skip leaves the test before reaching them.
    GTEST_SKIP() << "assertions are off in this build";
#endif
    // In this style the child process starts the test program afresh and runs this test up to the
    // death statement, instead of continuing from a fork, which is unreliable once threads exist.
    // The lines before the loop therefore run in each child too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // With no window at all, asking for the loaded one gives null and drawing the map returns
    // quietly. This is the case that must stay distinct from a window that exists but has not
    // loaded.
    EXPECT_EQ(FenetrePrincipale(EtatEcran::Charge), nullptr);
    RafraichissementCarte();

    // The lambdas capture nothing, so they convert to plain function pointers. A new engine
    // function that needs the loaded window can be covered by adding a row.
    const std::pair<const char*, void (*)()> appelants[] = {
        {"FenetrePrincipale", [] { FenetrePrincipale(EtatEcran::Charge); }},
        {"RafraichissementCarte", [] { RafraichissementCarte(); }},
        {"MasquageReperes", [] { MasquageReperes(); }},
        {"AffichageScoreCourant", [] { AffichageScoreCourant(); }},
    };
    for (const auto& [nom, appel] : appelants) {
        SCOPED_TRACE(nom);
        // The window is built inside the statement so that it exists in the child alone; it is
        // never shown, hence never loaded. The parent still has no main window when Ouvrir is
        // called below. The death must also print the quoted message, so a crash for another
        // reason does not pass.
        EXPECT_DEATH(
            {
                EcranPrincipal nonCharge;
                appel();
            },
            "main window is needed before it has loaded");
    }

    Ouvrir(EcranDeTest(1280, 1024, 1024));
    EXPECT_EQ(FenetrePrincipale(EtatEcran::Charge), ecran.get());
}

TEST_F(ContratDeathTest, SonChargementPeutDemanderAvantLesReperes) {
    // A message of the load (an unreadable parameter file) comes before the
    // markers exist.
    {
        // The inner block closes the file, and so flushes it, before the load reads it.
        QFile f(FichierParametrage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("illisible");
    }
    // Proves that the step ran: its expectations would otherwise count for nothing if no message
    // appeared.
    bool vu = false;
    Repondeur r;
    r.Etape([&](QWidget* w) {
        vu = true;
        // In the middle of the load the window is already registered, but asking for it as loaded
        // gives null instead of stopping the program, as it would before the load has begun.
        // Drawing the map must then return without touching markers that do not exist yet.
        EXPECT_NE(FenetrePrincipale(), nullptr);
        EXPECT_EQ(FenetrePrincipale(EtatEcran::Charge), nullptr);
        RafraichissementCarte();
        auto* b = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(b, nullptr);
        // The load waits for this box, so it has to be answered for Ouvrir to return.
        b->button(QMessageBox::Ok)->click();
    });
    Ouvrir(EcranDeTest(1280, 1024, 1024));
    r.Verifier();
    EXPECT_TRUE(vu);
    EXPECT_EQ(FenetrePrincipale(EtatEcran::Charge), ecran.get());
}

TEST_F(EtatInitial, AuReposApresLeChargement) {
    EcranPrincipal* e = ecran.get();
    EXPECT_EQ(EtapeEnCours, Mode::Repos);
    EXPECT_EQ(Niveau, NiveauJeu::Aucun);
    EXPECT_TRUE(AucuneReponse);
    EXPECT_FALSE(PartieAchevee);
    EXPECT_FALSE(ConseilFicheVu);
    EXPECT_FALSE(CartePleineLargeur);
    EXPECT_EQ(LargeurEcran, 1280);
    EXPECT_EQ(HauteurEcran, 1024);
    EXPECT_EQ(HauteurImageRecherchee, 188);
    EXPECT_EQ(LargeurImageRecherchee, 200);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    for (int i = 1; i <= NombreCantons; ++i) {
        SCOPED_TRACE(i);
        const DescriptionPays& p = DonneesPays[i];
        EXPECT_FALSE(Visible(e->Pays[i]));
        EXPECT_FALSE(Visible(e->inv[i]));
        EXPECT_FALSE(Visible(e->rond[i]));
        // Nothing is scrolled, so each position equals the canton's stored coordinates; with
        // scroll bars the offsets would be subtracted.
        EXPECT_EQ(e->Pays[i]->pos(), QPoint(p.ImageX, p.ImageY));
        EXPECT_EQ(e->inv[i]->pos(), QPoint(p.ImageX, p.ImageY));
        EXPECT_EQ(e->rond[i]->pos(), QPoint(p.CapitaleX, p.CapitaleY));
        // Idle shows no named picture: none is decoded yet.
        EXPECT_TRUE(e->Pays[i]->Picture().isNull());
        EXPECT_EQ(e->Pays[i]->parentWidget(), e->Carte->Interieur());
        EXPECT_EQ(e->rond[i]->parentWidget(), e->Carte->Interieur());
    }
    for (QWidget* w : std::initializer_list<QWidget*>{
             e->QueFaire, e->BoîteScore, e->BoîteRestants, e->ElémentRecherché, e->TexteAChercher,
             e->BoutonPasse, e->BoutonGruge, e->LBLParam[1], e->BTN[1], e->Bouton[17], e->RondVille,
             e->drapeau[1], e->AmpouleAllumée})
        EXPECT_FALSE(Visible(w));
    EXPECT_TRUE(Visible(e->ImageRégion[0]));
    EXPECT_TRUE(e->Bouton[17]->isChecked());
    EXPECT_TRUE(e->Bouton[18]->isChecked());

    EXPECT_EQ(SonErreur, CheminApplication + QStringLiteral("/carte_er.wav"));
    EXPECT_EQ(SonBonneReponse, CheminApplication + QStringLiteral("/carte_ok.wav"));
    EXPECT_EQ(SonGagne, CheminApplication + QStringLiteral("/carte_ga.wav"));
    EXPECT_EQ(SonPerdu, CheminApplication + QStringLiteral("/carte_pe.wav"));
    EXPECT_EQ(SonFiche, CheminApplication + QStringLiteral("/carte_hl.wav"));
    // Entries are numbered by language from 1, so two languages need a size of at least 3. These
    // files come from dossier, whereas the sounds and the help file come from CheminApplication.
    ASSERT_GE(CheminFichierInfo.size(), 3u);
    EXPECT_EQ(CheminFichierInfo[1], dossier + QStringLiteral("/VORLIA.INF"));
    EXPECT_EQ(CheminFichierInfo[2], dossier + QStringLiteral("/VORLENZ.INF"));
    EXPECT_EQ(Aide::Fichier(), CheminApplication + QStringLiteral("/VORLIA.HLP"));
    EXPECT_EQ(Aide::Contexte(e), 10);
    // The start-up parameter file is missing: the default parametrisation.
    EXPECT_EQ(OrdreEtapes[1], 1);
    EXPECT_EQ(OrdreEtapes[4], 4);
}

TEST_F(EtatInitial, CentreeSurLEcran) {
    EcranPrincipal* e = ecran.get();
    EXPECT_EQ(Width(e->Carte), 656);
    EXPECT_EQ(Height(e->Carte), 456);
    EXPECT_FALSE(Visible(e->BarreH));
    EXPECT_FALSE(Visible(e->BarreV));
    EXPECT_NE(HauteurFenetre, 0);
    EXPECT_NE(LargeurFenetre, 0);
    EXPECT_EQ(FenetreHeight(e), HauteurFenetre);
    EXPECT_EQ(FenetreWidth(e), LargeurFenetre);
    // Window positions and sizes count 15 units to the pixel. The halving is done in whole pixels
    // before the multiplication, so an odd gap rounds down to a pixel: a gap of 559 gives 279 and
    // then 4185, not 4192.
    EXPECT_EQ(FenetreTop(e), (1024 - ScaleHeight(e)) / 2 * 15);
    EXPECT_EQ(FenetreLeft(e), (1280 - ScaleWidth(e)) / 2 * 15);
    // The layout's size is the client area's; the menu bar comes on top.
    EXPECT_EQ(e->Interieur->size(), QSize(LargeurFenetre / 15, HauteurFenetre / 15));
    EXPECT_EQ(e->height(), HauteurFenetre / 15 + e->menuBar()->height());
    // Fixed in size: minimise and close boxes, no maximise box.
    EXPECT_EQ(e->minimumSize(), e->size());
    EXPECT_EQ(e->maximumSize(), e->size());
    EXPECT_EQ(CadreDe(e), Cadre::Principal);
    EXPECT_FALSE(e->windowFlags() & Qt::WindowMaximizeButtonHint);
}

// Markers above every picture and outline, each outline above its named
// picture, a higher-numbered canton above a lower one. From bottom to top:
// the map picture ("carte"), named pictures ("P"), outlines ("i"), markers
// ("r").
TEST_F(EtatInitial, OrdreDEmpilement) {
    EcranPrincipal* e = ecran.get();
    const QString attendu =
        QStringLiteral("carte P1 i1 P2 i2 P3 i3 P4 i4 P5 i5 P6 i6 P7 i7 P8 i8 P9 i9 P10 i10 P11 "
                       "i11 P12 i12 P13 i13 P14 i14 P15 i15 P16 i16 P17 i17 P18 i18 P19 i19 P20 "
                       "i20 P21 i21 P22 i22 P23 i23 P24 i24 P25 i25 P26 i26 r1 r2 r3 r4 r5 r6 r7 "
                       "r8 r9 r10 r11 r12 r13 r14 r15 r16 r17 r18 r19 r20 r21 r22 r23 r24 r25 "
                       "r26 ");
    QString ordre;
    // Qt keeps child widgets in stacking order, the bottom one first, so walking the list reads
    // the pile from below. A child that matches none of the known widgets leaves its name empty
    // and is skipped.
    for (QObject* o : e->Carte->Interieur()->children()) {
        QString nom;
        if (o == e->ImageRégion[0]) nom = QStringLiteral("carte");
        for (int n = 1; n <= NombreCantons; ++n) {
            if (o == e->Pays[n]) nom = QStringLiteral("P%1").arg(n);
            if (o == e->inv[n]) nom = QStringLiteral("i%1").arg(n);
            if (o == e->rond[n]) nom = QStringLiteral("r%1").arg(n);
        }
        if (!nom.isEmpty()) ordre += nom + u' ';
    }
    EXPECT_EQ(ordre.trimmed(), attendu.trimmed());
}

TEST_F(EtatInitial, MenusEtLibelles) {
    EcranPrincipal* e = ecran.get();
    struct Entree {
        QAction* action;
        QString texte;
    };
    auto texte = [](int n) { return Textes[n]; };
    const QList<QAction*> barre = e->menuBar()->actions();
    const std::vector<Entree> entrees = {{e->MenuFichier->menuAction(), texte(55)},
                                         {e->MenuParamétrer->menuAction(), texte(63)},
                                         {e->MenuScores->menuAction(), texte(60)},
                                         {e->MenuRévision, texte(62)},
                                         {e->MenuLangue->menuAction(), "Langue / Sprache"},
                                         {e->MenuAide, texte(67)},
                                         {e->MenuAPropos, texte(17)}};
    // Stops the test on a different number of entries, since the loop below would otherwise index
    // past the end of the shorter list.
    ASSERT_EQ(barre.size(), static_cast<qsizetype>(entrees.size()));
    for (std::size_t k = 0; k < entrees.size(); ++k) {
        EXPECT_EQ(barre[k], entrees[k].action) << k;
        EXPECT_EQ(barre[k]->text(), entrees[k].texte) << k;
    }
    const std::vector<std::pair<QMenu*, std::vector<Entree>>> menus = {
        {e->MenuFichier,
         {{e->FichierNouveau, texte(56)},
          {e->FichierEnregistrer, texte(57)},
          {e->FichierLire, texte(58)},
          {e->FichierVersion, texte(159)},
          {e->FichierQuitter, texte(59)}}},
        {e->MenuParamétrer,
         {{e->MenuAfficheParamètres, texte(64)},
          {e->MenuDéfaut, texte(139)},
          {e->MenuRecharger, texte(65)},
          {e->MenuDéfinir, texte(66)},
          {e->Menuson, texte(157)},
          {e->MenuCouleurCapitalesATrouver, texte(160)},
          {e->MenuCouleurCapitalesTrouvées, texte(161)},
          {e->MenuInf, texte(140)},
          {e->MenuFerlimo, texte(168)}}},
        {e->MenuScores,
         {{e->ScoreEnCours, texte(51)},
          {e->ScoreFacile, texte(52)},
          {e->ScoreMoyen, texte(53)},
          {e->ScoreDifficile, texte(54)},
          {e->ScoreExpert, texte(141)},
          {e->MenuRazScores, texte(61)}}},
        {e->MenuLangue,
         {{e->MenuFrançais, "Jouer en français"},
          {e->MenuAllemand, "Auf deutsch spielen"},
          {e->MenuAutreLangue, "Other language"}}},
    };
    // Position, identity and text are all compared, so two swapped entries fail even when their
    // texts are right. No entry may be a separator or carry a shortcut.
    for (const auto& [menu, items] : menus) {
        const QList<QAction*> a = menu->actions();
        ASSERT_EQ(a.size(), static_cast<qsizetype>(items.size()));
        for (std::size_t k = 0; k < items.size(); ++k) {
            EXPECT_EQ(a[k], items[k].action) << k;
            EXPECT_EQ(a[k]->text(), items[k].texte) << k;
            EXPECT_FALSE(a[k]->isSeparator());
            EXPECT_TRUE(a[k]->shortcut().isEmpty());
        }
    }
    EXPECT_EQ(e->windowTitle(), texte(110));
    EXPECT_EQ(e->BoîteRestants->title(), texte(111));
    EXPECT_EQ(e->BoîteScore->title(), texte(112));
    EXPECT_EQ(e->QueFaire->text(), texte(113));
    EXPECT_EQ(e->BoutonPasse->toolTip(), texte(142));
    EXPECT_EQ(e->LBLParam[1]->text(), texte(68));
    EXPECT_EQ(e->LBLParam[2]->text(), texte(69));
    // This label carries the current parameter file's name on a second line, so it depends on a
    // global as well as on the language.
    EXPECT_EQ(e->LBLParam[3]->text(), texte(71) + u'\n' + FichierParametrage);
    EXPECT_EQ(e->LBLParam[4]->text(), texte(72));
    EXPECT_EQ(e->LBLParam[7]->text(), texte(162));
    EXPECT_EQ(e->LBLParam[8]->text(), QStringLiteral("1er"));
    EXPECT_EQ(e->LBLParam[11]->text(), QStringLiteral("4ème"));
    EXPECT_EQ(e->LBLParam[12]->text(), texte(78));
    EXPECT_EQ(e->LBLParam[13]->text(), texte(79));
    EXPECT_EQ(e->BTN[1]->text(), QStringLiteral("OK"));
    EXPECT_EQ(e->BTN[2]->text(), texte(80));
}

TEST_F(EtatInitial, LibellesSelonLEtat) {
    EcranPrincipal* e = ecran.get();
    struct Cas {
        std::int16_t mode, cherche;
        bool son;
        QString fichier;
        QString question, instructions, nomFichier;
        int menuSon;
    };
    DonneesPays[6].Nom = QStringLiteral("Nom six");
    DonneesPays[6].Capitale = QStringLiteral("Capitale six");
    // The question follows the searched canton only when the mode is Cantons or Capitales and the
    // number is not 0; the other rows keep the marker text. Presentation alone changes the
    // instructions, to text 70. The name ~tmp.~cf is replaced by text 94 instead of being shown,
    // and the sound entry reads 157 with sound on, 158 with it off.
    const Cas cas[] = {
        {Mode::Cantons, 6, true, "a.SCS", "Nom six", Textes[69], Textes[71] + "\na.SCS", 157},
        {Mode::Capitales, 6, false, "~tmp.~cf", "Capitale six", Textes[69], Textes[94], 158},
        {Mode::Presentation, 6, true, "b.SCS", "inchangé", Textes[70], Textes[71] + "\nb.SCS", 157},
        {Mode::Drapeaux, 6, true, "b.SCS", "inchangé", Textes[69], Textes[71] + "\nb.SCS", 157},
        {Mode::Cantons, 0, true, "b.SCS", "inchangé", Textes[69], Textes[71] + "\nb.SCS", 157},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.question.toStdString());
        EtapeEnCours = c.mode;
        PaysCherche = c.cherche;
        SonActif = c.son;
        FichierParametrage = c.fichier;
        // Put back for each row: without it the Presentation row would still show "Capitale six"
        // from the row before, and an untouched label could not be told from a rewritten one.
        e->TexteAChercher->setText(QStringLiteral("inchangé"));
        LibellesEcranPrincipal();
        EXPECT_EQ(e->TexteAChercher->text(), c.question);
        EXPECT_EQ(e->LBLParam[2]->text(), c.instructions);
        EXPECT_EQ(e->LBLParam[3]->text(), c.nomFichier);
        EXPECT_EQ(e->Menuson->text(), Textes[c.menuSon]);
    }
}

class ImagesDifferees : public EcranTest {};

// Outlines, flags and named pictures, which idle does not show, are not
// decoded while the window is idle, however long; naming a new game starts
// decoding them ahead, and the first board takes them, the same pictures.
TEST_F(ImagesDifferees, NiAuReposNiApresLePremierDessin) {
    SimulerEcran(EcranDeTest(1280, 1024, 1024));
    ecran = std::make_unique<EcranPrincipal>();
    ecran->show();
    EcranPrincipal* e = ecran.get();
    EXPECT_FALSE(e->ImageRégion[0]->Picture().isNull());
    // Runs the event loop for 100 ms so that any decoding deferred to a timer or to idle time
    // would have its chance to happen and be caught below.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 100) QCoreApplication::processEvents();
    EXPECT_FALSE(e->ImagesChargees());
    EXPECT_TRUE(e->inv[1]->Picture().isNull());
    EXPECT_TRUE(e->drapeau[1]->Picture().isNull());
    EXPECT_TRUE(e->Pays[1]->Picture().isNull());

    PrevoirImagesDuJeu();
    const QString drapeau = QStringLiteral(":/images/drapeau/7.png");
    // Waiting means announced but not yet taken. Drawing the first board takes the picture, which
    // turns the same query false.
    EXPECT_TRUE(Plateforme::Images::EnAttente(drapeau));
    EtapeEnCours = Mode::Cantons;
    Niveau = NiveauJeu::Facile;
    RafraichissementCarte();
    EXPECT_FALSE(Plateforme::Images::EnAttente(drapeau));
    const QImage decode = e->drapeau[7]->Picture().toImage();
    // The reference is converted to the format the pixmap gave back, because going through a
    // pixmap may change it and images in different formats need not compare equal.
    EXPECT_EQ(decode, QImage(drapeau).convertToFormat(decode.format()));
    for (int i = 1; i <= NombreCantons; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(e->inv[i]->Picture().isNull());
        EXPECT_EQ(e->inv[i]->size(), e->inv[i]->Picture().size());
        EXPECT_EQ(e->drapeau[i]->Picture().size(), QSize(125, 125));
        EXPECT_FALSE(e->Pays[i]->Picture().isNull());
        // The named picture of the current language, at its own size.
        EXPECT_EQ(e->Pays[i]->size(), e->Pays[i]->Picture().size());
        EXPECT_FALSE(Plateforme::Images::EnAttente(CheminImagePays(Langue, i)));
    }
}

TEST_F(ImagesDifferees, DesQueLaCarteEnABesoin) {
    SimulerEcran(EcranDeTest(1280, 1024, 1024));
    ecran = std::make_unique<EcranPrincipal>();
    ecran->show();
    ASSERT_TRUE(ecran->inv[3]->Picture().isNull());
    EtapeEnCours = Mode::Cantons;
    Niveau = NiveauJeu::Facile;
    // Nothing was announced beforehand and no event runs between this call and the checks, so
    // drawing the map has to obtain the pictures by itself before it returns.
    RafraichissementCarte();
    EXPECT_FALSE(ecran->inv[3]->Picture().isNull());
    EXPECT_FALSE(ecran->Pays[3]->Picture().isNull());
    EXPECT_TRUE(Visible(ecran->inv[3]));
}

class PetitEcran : public EcranTest {};

// On an 800 x 600 screen the parametrisation panel makes the window wider
// than the screen: its left edge, with the menus and the map, stays on it.
TEST_F(PetitEcran, LaFenetreResteSurLEcran) {
    EcranPrincipal* e = Ouvrir(EcranDeTest(800, 600, 600, 16));
    // The map view gets the screen width less 230: 800 - 230 = 570. That is short of the full 656,
    // hence the horizontal bar.
    EXPECT_EQ(Width(e->Carte), 570);
    EXPECT_TRUE(Visible(e->BarreH));
    EXPECT_FALSE(Visible(e->BarreV));
    EXPECT_GT(ScaleWidth(e), 800);
    // Plain centring would put the edge off the screen: a client width of 814 gives (800 - 814) /
    // 2 = -7, which must become 0.
    EXPECT_EQ(FenetreLeft(e), 0);
    // Centred before the last sizing added the bar's height once more.
    EXPECT_EQ(FenetreTop(e), (600 - (ScaleHeight(e) - 15)) / 2 * 15);
    // The side column fits on the screen.
    EXPECT_LE(e->QueFaire->mapTo(e, QPoint(Width(e->QueFaire), 0)).x(), 800);
}
