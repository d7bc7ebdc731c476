/*
 * Drives the main window's menus and checks what the player then sees: captions, help topics,
 * registry values and the state of a running game. The Menus tests open the window with Ouvrir,
 * trigger items and compare captions with the string table, where Texte(langue, n) reads entry
 * 1000 + 250 * (langue - 1) + n. The Redemarrage tests go through Demarrage instead, quit by the
 * menu and start again to see what survives. Language, sound, mode and score are shared program
 * state, so tests set them in a fixed order. Where a command opens a window, a Repondeur is given
 * its answers before the item is triggered.
 */
#include "engine/Commandes.h"
#include "engine/ContextesAide.h"
#include "engine/Demarrage.h"
#include "engine/Langue.h"
#include "engine/Libelles.h"
#include "platform/Aide.h"
#include "platform/TableChaines.h"
#include "tests/test_menus_outils.h"
#include "tests/test_partie_ecran_outils.h"
#include "windows/Patience.h"

#include <QMenuBar>
#include <QMessageBox>
#include <functional>

using namespace TestPartie;
using Plateforme::Chaine;
using Plateforme::Visible;
using TestMenus::ClicBarre;

namespace {

using Menus = TestMenus::JeuAvecAide;

// Ties one control to its caption number, so that a single loop can check a whole language. The
// name serves only the failure trace.
struct Libelle {
    const char* nom;
    // Reads the caption at the moment of the call, so the same entry can be used again after each
    // change of language.
    std::function<QString(const EcranPrincipal&)> lire;
    // Number within a language's block of the string table, not an absolute index: 55 stands for
    // entry 1055 in French and 1305 in German.
    int texte;
};

// A QMenu carries its caption in title(), whereas the QAction entries of the table are read with
// text().
QString Titre(const QMenu* m) {
    return m->title();
}

// The captions that follow the language, each read from its control.
const std::vector<Libelle>& LibellesTraduits() {
    using E = const EcranPrincipal&;
    // Built once, on the first call. The lambdas hold no window and take it as an argument, so the
    // table stays valid when a later test opens another one.
    static const std::vector<Libelle> l = {
        {"fenêtre", [](E e) { return e.windowTitle(); }, 110},
        {"BoîteRestants", [](E e) { return e.BoîteRestants->title(); }, 111},
        {"BoîteScore", [](E e) { return e.BoîteScore->title(); }, 112},
        {"QueFaire", [](E e) { return e.QueFaire->text(); }, 113},
        {"ScoreEnCours", [](E e) { return e.ScoreEnCours->text(); }, 51},
        {"ScoreFacile", [](E e) { return e.ScoreFacile->text(); }, 52},
        {"ScoreMoyen", [](E e) { return e.ScoreMoyen->text(); }, 53},
        {"ScoreExpert", [](E e) { return e.ScoreExpert->text(); }, 141},
        {"ScoreDifficile", [](E e) { return e.ScoreDifficile->text(); }, 54},
        {"MenuFichier", [](E e) { return Titre(e.MenuFichier); }, 55},
        {"FichierNouveau", [](E e) { return e.FichierNouveau->text(); }, 56},
        {"FichierEnregistrer", [](E e) { return e.FichierEnregistrer->text(); }, 57},
        {"FichierLire", [](E e) { return e.FichierLire->text(); }, 58},
        {"FichierQuitter", [](E e) { return e.FichierQuitter->text(); }, 59},
        {"MenuScores", [](E e) { return Titre(e.MenuScores); }, 60},
        {"MenuRazScores", [](E e) { return e.MenuRazScores->text(); }, 61},
        {"MenuRévision", [](E e) { return e.MenuRévision->text(); }, 62},
        {"MenuParamétrer", [](E e) { return Titre(e.MenuParamétrer); }, 63},
        {"MenuAfficheParamètres", [](E e) { return e.MenuAfficheParamètres->text(); }, 64},
        {"MenuRecharger", [](E e) { return e.MenuRecharger->text(); }, 65},
        {"MenuDéfinir", [](E e) { return e.MenuDéfinir->text(); }, 66},
        {"MenuAide", [](E e) { return e.MenuAide->text(); }, 67},
        {"MenuAPropos", [](E e) { return e.MenuAPropos->text(); }, 17},
        {"MenuDéfaut", [](E e) { return e.MenuDéfaut->text(); }, 139},
        {"MenuInf", [](E e) { return e.MenuInf->text(); }, 140},
        {"BoutonPasse", [](E e) { return e.BoutonPasse->toolTip(); }, 142},
        {"FichierVersion", [](E e) { return e.FichierVersion->text(); }, 159},
        {"MenuCouleurCapitalesATrouver", [](E e) { return e.MenuCouleurCapitalesATrouver->text(); },
         160},
        {"MenuCouleurCapitalesTrouvées", [](E e) { return e.MenuCouleurCapitalesTrouvées->text(); },
         161},
        {"MenuFerlimo", [](E e) { return e.MenuFerlimo->text(); }, 168},
        {"LBLParam(1)", [](E e) { return e.LBLParam[1]->text(); }, 68},
        {"LBLParam(2)", [](E e) { return e.LBLParam[2]->text(); }, 69},
        {"Menuson", [](E e) { return e.Menuson->text(); }, 157},
        {"LBLParam(4)", [](E e) { return e.LBLParam[4]->text(); }, 72},
        {"LBLParam(5)", [](E e) { return e.LBLParam[5]->text(); }, 73},
        {"LBLParam(6)", [](E e) { return e.LBLParam[6]->text(); }, 74},
        {"LBLParam(12)", [](E e) { return e.LBLParam[12]->text(); }, 78},
        {"LBLParam(13)", [](E e) { return e.LBLParam[13]->text(); }, 79},
        {"BTN(2)", [](E e) { return e.BTN[2]->text(); }, 80},
        {"LBLParam(7)", [](E e) { return e.LBLParam[7]->text(); }, 162},
    };
    return l;
}

// What no language changes.
void LibellesFixes(const EcranPrincipal& e) {
    // Compared with literals rather than with the string table, because these captions must stay
    // the same whichever language is set.
    EXPECT_EQ(e.MenuLangue->title(), QStringLiteral("Langue / Sprache"));
    EXPECT_EQ(e.MenuFrançais->text(), QStringLiteral("Jouer en français"));
    EXPECT_EQ(e.MenuAllemand->text(), QStringLiteral("Auf deutsch spielen"));
    EXPECT_EQ(e.MenuAutreLangue->text(), QStringLiteral("Other language"));
    EXPECT_EQ(e.BTN[1]->text(), QStringLiteral("OK"));
    const char* const rangs[] = {"1er", "2ème", "3ème", "4ème"};
    // The labels start at index 8 and the array at 0: k = 10 reads rangs[2], "3ème". The accents
    // make fromUtf8 necessary.
    for (int k = 8; k <= 11; ++k) EXPECT_EQ(e.LBLParam[k]->text(), QString::fromUtf8(rangs[k - 8]));
    // The button shows an icon, so only its tooltip appears among the translated captions.
    EXPECT_FALSE(e.BoutonPasse->icon().isNull());
}

} // namespace

TEST_F(Menus, ChaqueLibelleDansLesDeuxLangues) {
    Ouvrir();
    // The third pass returns to French, which shows that the switch works both ways and not only
    // from the state at opening.
    for (int langue : {1, 2, 1}) {
        SCOPED_TRACE(langue);
        ChangementLangue(static_cast<std::int16_t>(langue));
        for (const Libelle& l : LibellesTraduits()) {
            SCOPED_TRACE(l.nom);
            const QString attendu = Texte(langue, l.texte);
            // Without this check a missing table entry would go unnoticed, since an empty caption
            // would equal an empty expected text.
            EXPECT_FALSE(attendu.isEmpty());
            EXPECT_EQ(l.lire(*ecran), attendu);
        }
        // Checked apart from the table because this label is composed: text 71, a line break, then
        // the name of the current parametrisation file.
        EXPECT_EQ(ecran->LBLParam[3]->text(), Texte(langue, 71) + u'\n' + FichierParametrage);
        LibellesFixes(*ecran);
    }
    // The two languages differ for most captions: each was really set.
    int differents = 0;
    // A caption that was never updated could still pass above if both languages share its text. At
    // least 31 of the 40 entries must therefore differ between the two blocks.
    for (const Libelle& l : LibellesTraduits())
        differents += Texte(1, l.texte) != Texte(2, l.texte) ? 1 : 0;
    EXPECT_GT(differents, 30);
}

TEST_F(Menus, LesLibellesSelonLEtatDansLesDeuxLangues) {
    Ouvrir();
    for (int langue : {1, 2}) {
        SCOPED_TRACE(langue);
        ChangementLangue(static_cast<std::int16_t>(langue));
        // These three values select the other variant of a caption: text 70 instead of 69 for the
        // presentation mode, 94 instead of 71 plus the file name for the temporary
        // parametrisation, 158 instead of 157 for the sound switched off.
        EtapeEnCours = Mode::Presentation;
        FichierParametrage = NomParametrageTemporaire;
        SonActif = false;
        // Called directly because assigning the state variables does not by itself redraw the
        // captions.
        LibellesEcranPrincipal();
        EXPECT_EQ(ecran->LBLParam[2]->text(), Texte(langue, 70));
        EXPECT_EQ(ecran->LBLParam[3]->text(), Texte(langue, 94));
        EXPECT_EQ(ecran->Menuson->text(), Texte(langue, 158));
        SonActif = true;
        EtapeEnCours = Mode::Cantons;
        PaysCherche = 12;
        LibellesEcranPrincipal();
        // The question comes from another range of the table, 200 entries per language: canton 12
        // is entry 2012 in French and 2212 in German, and the first field of that entry is shown.
        EXPECT_EQ(ecran->TexteAChercher->text(),
                  ExtractionChamp(Chaine(2000 + 200 * (langue - 1) + 12), 1));
        // Back to rest with no canton asked, so that the next pass changes the language outside a
        // game.
        EtapeEnCours = Mode::Repos;
        PaysCherche = 0;
    }
}

TEST_F(Menus, LeSonCoupePuisRemis) {
    Ouvrir();
    NouvellePartie("NiveauDifficile", 3);
    ASSERT_EQ(ecran->Menuson->text(), Textes[157]);
    // From here to the next trigger the sound is off. The game must still count a wrong and a
    // right click, as the score of 999998 shows, while the list of played sounds stays empty.
    ecran->Menuson->trigger();
    EXPECT_FALSE(SonActif);
    EXPECT_EQ(ecran->Menuson->text(), Textes[158]);
    ClicCapitale(Autre());
    ClicCapitale(3);
    EXPECT_EQ(Score, 999998);
    EXPECT_TRUE(Plateforme::Son::Joues().isEmpty());
    // The caption follows the switch through a language change.
    ecran->MenuAllemand->trigger();
    EXPECT_EQ(ecran->Menuson->text(), Texte(2, 158));
    ecran->Menuson->trigger();
    EXPECT_TRUE(SonActif);
    EXPECT_EQ(ecran->Menuson->text(), Texte(2, 157));
    ecran->MenuFrançais->trigger();
    EXPECT_EQ(ecran->Menuson->text(), Textes[157]);
    ClicCapitale(Autre());
    // The right answer to canton 3 moved the game on to another question, so the expected canton
    // is read from PaysCherche rather than written as a number.
    ClicCapitale(PaysCherche);
    // Compares the whole list in order, so a sound left over from the silent part or played twice
    // would fail as well.
    EXPECT_EQ(Plateforme::Son::Joues(), (QStringList{SonErreur, SonBonneReponse}));
    // The choice is not stored.
    EXPECT_EQ(ValeurRegistre(CleProduit, QStringLiteral("son")), QStringLiteral("<absente>"));
}

// The help item opens the main topic in every mode and leaves it as the
// window's topic for a plain F1.
TEST_F(Menus, LAideAuSujetPrincipalDansChaqueMode) {
    Ouvrir();
    // Walks the modes by their numeric values, assigning EtapeEnCours without entering each mode
    // through its own command.
    for (std::int16_t mode = Mode::Repos; mode <= Mode::Revision; ++mode) {
        SCOPED_TRACE(mode);
        EtapeEnCours = mode;
        // Starts from a topic other than the main one, and F1 proves that it is in force.
        // Otherwise the checks after the trigger could pass without the item having done anything.
        Plateforme::Aide::FixerContexte(ecran.get(), ContexteAide::Parametrage);
        QTest::keyClick(ecran.get(), Qt::Key_F1);
        ASSERT_EQ(Plateforme::Aide::SujetAffiche(), ContexteAide::Parametrage);
        ecran->MenuAide->trigger();
        // Shown before the command returned.
        EXPECT_EQ(Plateforme::Aide::SujetAffiche(), ContexteAide::Jeu);
        EXPECT_EQ(Plateforme::Aide::Contexte(ecran.get()), ContexteAide::Jeu);
        // Puts another topic on display, so that the last F1 has to bring the main one back by
        // itself.
        Plateforme::Aide::Afficher(ContexteAide::AffichageScores);
        QTest::keyClick(ecran.get(), Qt::Key_F1);
        EXPECT_EQ(Plateforme::Aide::SujetAffiche(), ContexteAide::Jeu);
    }
    EtapeEnCours = Mode::Repos;
}

TEST_F(Menus, LAideEnAllemand) {
    Ouvrir();
    ecran->MenuAllemand->trigger();
    ecran->MenuAide->trigger();
    EXPECT_EQ(Plateforme::Aide::SujetAffiche(), ContexteAide::Jeu);
    EXPECT_EQ(Plateforme::Aide::Fichier(), CheminApplication + QStringLiteral("/VORLENZ.HLP"));
    QWidget* aide = nullptr;
    // The help window belongs to no member of the fixture, so it is looked up by object name among
    // the top-level widgets. The visibility test passes over one that is closed but not yet
    // destroyed.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("Aide") && w->isVisible()) aide = w;
    ASSERT_NE(aide, nullptr);
    const auto sujets = Plateforme::Aide::LireFichierAide(Plateforme::Aide::Fichier());
    // Must hold before at(10) is called below. Topic 10 is the one the help item opens,
    // ContexteAide::Jeu.
    ASSERT_TRUE(sujets.count(10));
    EXPECT_EQ(aide->windowTitle(), sujets.at(10).Titre);
}

// No item has a shortcut and the menus hold no separator, in both languages.
TEST_F(Menus, NiRaccourciNiSeparateur) {
    Ouvrir();
    for (int langue : {1, 2}) {
        ChangementLangue(static_cast<std::int16_t>(langue));
        for (QAction* a : ecran->menuBar()->actions()) {
            EXPECT_FALSE(a->isSeparator());
            EXPECT_TRUE(a->shortcut().isEmpty());
            // In a Qt caption a single & marks a mnemonic and && draws a literal ampersand, so a
            // text such as "A && B" is accepted and "&A" is not.
            EXPECT_FALSE(a->text().contains(u'&') && !a->text().contains(QStringLiteral("&&")))
                << a->text().toStdString();
            // Entries without a menu of their own, such as the help item, are commands and have
            // been fully checked by the lines above.
            if (QMenu* m = a->menu())
                for (QAction* i : m->actions()) {
                    EXPECT_FALSE(i->isSeparator());
                    EXPECT_TRUE(i->shortcut().isEmpty());
                    EXPECT_TRUE(i->isEnabled());
                    EXPECT_TRUE(i->isVisible());
                }
        }
    }
}

namespace {

// The settings of an earlier run of this version, for a start through the
// program's own start-up.
class Redemarrage : public ::testing::Test {
  protected:
    void SetUp() override {
        NouveauRegistre();
        // Relancer closes the only main window in the middle of a test. With Qt's default setting
        // that could end the application before the second start.
        QApplication::setQuitOnLastWindowClosed(false);
        dossier = DossierTemporaire(QStringLiteral("redemarrage"));
        FichiersInfoPresents(dossier);
        ReglagesPrecedents(dossier, dossier + QStringLiteral("/VORLIA.SCS"), QStringLiteral(" 1"));
        HauteurFenetre = 0;
        LargeurFenetre = 0;
        Plateforme::SimulerEcran(EcranDeTest(1280, 1024, 1024));
        CheminApplication = QStringLiteral(VORLIA_APP_DIR);
    }
    // The window goes first, while the simulated screen is still in place. The language is program
    // state that outlives the fixture, so it is set to French before the texts and Qt's
    // translations are loaded again for the next test.
    void TearDown() override {
        ecran.reset();
        FermeturePatience();
        Plateforme::SimulerEcran(std::nullopt);
        Langue = 1;
        ChargementTextes();
        TraductionsQt();
    }
    // Quits through the menu, then starts again.
    void Relancer() {
        ecran->FichierQuitter->trigger();
        ASSERT_FALSE(ecran->isVisible());
        // Destroys the old window before the new start. With reset(::Demarrage()) alone, the
        // argument is evaluated first and both windows would exist during the start-up.
        ecran.reset();
        FermeturePatience();
        // The same values as in SetUp, so that the second start begins from the same state as the
        // first.
        HauteurFenetre = 0;
        LargeurFenetre = 0;
        ecran.reset(::Demarrage());
        ASSERT_TRUE(ecran);
    }
    std::unique_ptr<EcranPrincipal> ecran;
    QString dossier;
    // No window is expected at these start-ups: one would fail the test
    // instead of hanging it.
    Repondeur garde;
};

} // namespace

TEST_F(Redemarrage, EnAllemandApresUnChangement) {
    ecran.reset(::Demarrage());
    ASSERT_TRUE(ecran);
    ASSERT_EQ(Langue, 1);
    ecran->MenuAllemand->trigger();
    // Read before the restart: the switch itself writes the value, not the quitting. The leading
    // space is part of the stored text.
    EXPECT_EQ(ValeurRegistre(CleProduit, QStringLiteral("langue")), QStringLiteral(" 2"));
    Relancer();
    EXPECT_EQ(Langue, 2);
    // The fixture does not derive from JeuAvecAide and so has no Texte helper; 1250 is the start
    // of the German block, which makes this entry 1360.
    EXPECT_EQ(ecran->windowTitle(), Chaine(1250 + 110));
    EXPECT_EQ(ecran->MenuFichier->title(), Chaine(1250 + 55));
    // The capitals have their own range of 200 entries per language, so 4201 is the German entry
    // of canton 1. This shows that the game data, and not only the captions, were loaded in
    // German.
    EXPECT_EQ(DonneesPays[1].Capitale, ExtractionChamp(Chaine(4200 + 1), 1));
    EXPECT_EQ(Plateforme::Aide::Fichier(), CheminApplication + QStringLiteral("/VORLENZ.HLP"));
    // And French again after a switch back.
    ecran->MenuFrançais->trigger();
    EXPECT_EQ(ValeurRegistre(CleProduit, QStringLiteral("langue")), QStringLiteral(" 1"));
    Relancer();
    EXPECT_EQ(Langue, 1);
    EXPECT_EQ(ecran->windowTitle(), Chaine(1000 + 110));
}

TEST_F(Redemarrage, LeSonRevientAuDemarrage) {
    ecran.reset(::Demarrage());
    ASSERT_TRUE(ecran);
    ecran->Menuson->trigger();
    ASSERT_FALSE(SonActif);
    ASSERT_EQ(ecran->Menuson->text(), Textes[158]);
    Relancer();
    // Relancer leaves SonActif alone and it was false before the restart, so only the start-up can
    // have switched it on again.
    EXPECT_TRUE(SonActif);
    EXPECT_EQ(ecran->Menuson->text(), Textes[157]);
}

TEST_F(Menus, AuReposChaqueEntreeDeLaBarreReagit) {
    Ouvrir();
    for (QMenu* m :
         {ecran->MenuFichier, ecran->MenuParamétrer, ecran->MenuScores, ecran->MenuLangue}) {
        SCOPED_TRACE(m->title().toStdString());
        EXPECT_TRUE(ClicBarre(ecran.get(), m->menuAction()));
    }
    // Revision and about open windows of their own; help opens the help.
    EXPECT_TRUE(ClicBarre(ecran.get(), ecran->MenuAide));
    EXPECT_EQ(Plateforme::Aide::SujetAffiche(), 10);
    // The answer is prepared before the click, because the window opens while the click is still
    // being handled.
    Repondeur r;
    r.Boite();
    EXPECT_TRUE(ClicBarre(ecran.get(), ecran->MenuAPropos));
    r.Verifier();
}

// The commands that never ask whether to give the game up: the game goes on
// with its question, score and counts.
TEST_F(Menus, CesCommandesLaissentLaPartieContinuer) {
    Ouvrir();
    NouvellePartie("NiveauDifficile", 14);
    ClicCapitale(Autre());
    ClicCapitale(Autre());
    ASSERT_EQ(NombreErreurs, 2);
    const QString score = Chiffres();
    // Makes an answer that checks the window's object name and then clicks the named button, or
    // closes the window when no button is given. ASSERT_EQ needs a function returning void and
    // leaves only this lambda when it fails.
    auto fermer = [](const char* nom, const char* bouton) {
        return [nom, bouton](QWidget* d) {
            ASSERT_EQ(d->objectName(), QString::fromUtf8(nom));
            if (bouton)
                d->findChild<QPushButton*>(QString::fromUtf8(bouton))->click();
            else
                d->close();
        };
    };
    struct Cas {
        const char* nom;
        QAction* item;
        // One answer for each window the command opens, in order of appearance; an empty list
        // means that no window is expected.
        std::vector<std::function<void(QWidget*)>> fenetres;
    };
    auto non = [](QWidget* d) {
        auto* b = qobject_cast<QMessageBox*>(d);
        ASSERT_NE(b, nullptr);
        // Textes is read when the window appears, so the comparison uses the language in force at
        // that moment.
        EXPECT_EQ(b->text(), Textes[30]);
        b->button(QMessageBox::No)->click();
    };
    auto ok = [](QWidget* d) {
        auto* b = qobject_cast<QMessageBox*>(d);
        ASSERT_NE(b, nullptr);
        // Text 32 is the question whether to give the game up, which none of these commands may
        // ask.
        EXPECT_NE(b->text(), Textes[32]);
        b->button(QMessageBox::Ok)->click();
    };
    // The order matters: the second sound entry undoes the first, and the return to French follows
    // the German cases, so the later entries run in French with the sound on.
    const Cas cas[] = {
        {"son", ecran->Menuson, {}},
        {"son encore", ecran->Menuson, {}},
        {"niveau en cours", ecran->ScoreEnCours, {fermer("AffichageScores", "Command1")}},
        {"niveau facile", ecran->ScoreFacile, {fermer("AffichageScores", "Command1")}},
        {"niveau expert", ecran->ScoreExpert, {fermer("AffichageScores", "Command1")}},
        {"remise à zéro", ecran->MenuRazScores, {non}},
        {"dossier des fiches", ecran->MenuInf, {fermer("ParamétrageRépertoires", nullptr)}},
        {"allemand", ecran->MenuAllemand, {}},
        {"autre langue", ecran->MenuAutreLangue, {ok}},
        {"français", ecran->MenuFrançais, {}},
        {"aide", ecran->MenuAide, {}},
        {"à propos", ecran->MenuAPropos, {ok}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Repondeur r;
        for (const auto& f : c.fenetres) r.Etape(f);
        c.item->trigger();
        r.Verifier();
        EXPECT_EQ(EtapeEnCours, Mode::Cantons);
        EXPECT_EQ(PaysCherche, 14);
        EXPECT_EQ(CantonDemande(), 14);
        EXPECT_EQ(Chiffres(), score);
        EXPECT_EQ(Restants(), QStringLiteral("026"));
        EXPECT_EQ(NombreErreurs, 2);
        EXPECT_FALSE(AucuneReponse);
        EXPECT_FALSE(PartieAchevee);
    }
    // Still the same game: the next wrong click costs the third penalty.
    const std::int32_t avant = Score;
    ClicCapitale(Autre());
    EXPECT_EQ(Score, avant - 16);
}

// The commands that would end a running game ask once; a refusal leaves
// the game exactly as it was.
TEST_F(Menus, UnRefusDAbandonAnnuleLaCommande) {
    Ouvrir();
    NouvellePartie("NiveauFacile", 17);
    ClicCapitale(Autre());
    const QString score = Chiffres();
    struct Cas {
        const char* nom;
        QAction* item;
    };
    // The cases share one game. Each refusal must leave it intact, as the next case starts from
    // the same question, score and error count.
    const Cas cas[] = {
        {"nouvelle partie", ecran->FichierNouveau},  {"reprise", ecran->FichierLire},
        {"affichage", ecran->MenuAfficheParamètres}, {"défaut", ecran->MenuDéfaut},
        {"rechargement", ecran->MenuRecharger},      {"définition", ecran->MenuDéfinir},
        {"révision", ecran->MenuRévision},           {"quitter", ecran->FichierQuitter}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Repondeur r;
        r.Boite(QMessageBox::No);
        c.item->trigger();
        r.Verifier();
        // An exact list: the question must come once and be the only text shown.
        EXPECT_EQ(r.Textes, QStringList{Textes[32]});
        EXPECT_EQ(EtapeEnCours, Mode::Cantons);
        EXPECT_EQ(CantonDemande(), 17);
        EXPECT_EQ(Chiffres(), score);
        EXPECT_EQ(NombreErreurs, 1);
        EXPECT_TRUE(Visible(ecran->BoutonPasse));
        EXPECT_FALSE(AucuneReponse);
        EXPECT_TRUE(ecran->isVisible());
        // A refused command must not enter the unfinished game in the score table either.
        EXPECT_EQ(NombreScores[NiveauJeu::Facile], 0);
    }
}
