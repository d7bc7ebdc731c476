/*
 * Drives the main window through its language menus and checks what a switch changes and what it
 * leaves alone. The tests that play first bring a game to a known state, then trigger a menu
 * action, or call the switch directly, and compare globals, widgets and the registry store with
 * their values before. Expected words come straight from the string table, by language and number,
 * so they do not depend on the arrays the switch refills. The current language, the question and
 * the score are global state, which is why the fixture puts the language back after a test.
 */
#include "engine/Affichage.h"
#include "engine/Demarrage.h"
#include "engine/Langue.h"
#include "engine/Partie.h"
#include "engine/Pays.h"
#include "platform/Aide.h"
#include "platform/Registre.h"
#include "platform/TableChaines.h"
#include "tests/test_partie_ecran_outils.h"

#include <QMenuBar>
#include <QMessageBox>

using namespace TestPartie;
using Plateforme::Chaine;
using Plateforme::Visible;

namespace {

// A game through the main window whose language is switched; every test
// leaves Qt's own texts in French again.
class Langues : public Jeu {
  protected:
    // The base teardown runs first. Langue then goes back to 1 before TraductionsQt() is called,
    // because Qt's own texts are to follow the language that is current at that moment.
    void TearDown() override {
        Jeu::TearDown();
        Langue = 1;
        TraductionsQt();
    }

    // Texts n of the interface in a language, as the string table holds them.
    static QString Texte(int langue, int n) { return Chaine(1000 + 250 * (langue - 1) + n); }
    // Capitals stand in blocks of 200 strings per language: capital 7 is string 4007 in French and
    // 4207 in German. The entry holds several fields, and field 1 is the one compared.
    static QString Capitale(int langue, int i) {
        return ExtractionChamp(Chaine(4000 + 200 * (langue - 1) + i), 1);
    }
    static QString Nom(int langue, int i) {
        return ExtractionChamp(Chaine(2000 + 200 * (langue - 1) + i), 1);
    }
    // The raw bytes of the whole store, so that comparing two snapshots shows a write to any key,
    // not just to the language value. A file that cannot be opened gives an empty array.
    static QByteArray Magasin() {
        QFile f(Plateforme::Registre::FichierMagasin());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString Langage() const { return ValeurRegistre(CleProduit, QStringLiteral("langue")); }
};

} // namespace

// The two "inchangé" texts are markers: redrawing the title or the question would overwrite them,
// so their survival shows that choosing the current language stops before any display work. The
// language value is still absent afterwards, so nothing was stored either.
TEST_F(Langues, LaLangueEnCoursNeFaitRienEtNEcritRien) {
    Ouvrir();
    NouvellePartie("NiveauFacile", 4);
    const QByteArray avant = Magasin();
    ecran->setWindowTitle(QStringLiteral("inchangé"));
    ecran->TexteAChercher->setText(QStringLiteral("inchangé aussi"));
    ecran->MenuFrançais->trigger();
    EXPECT_EQ(Langue, 1);
    EXPECT_EQ(ecran->windowTitle(), QStringLiteral("inchangé"));
    EXPECT_EQ(ecran->TexteAChercher->text(), QStringLiteral("inchangé aussi"));
    EXPECT_EQ(Magasin(), avant);
    EXPECT_EQ(Langage(), QStringLiteral("<absente>"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The same in German, once German is the language.
    ecran->MenuAllemand->trigger();
    // This snapshot is taken after the first switch to German, since that switch does write the
    // language. The second trigger must then add nothing to it.
    const QByteArray allemand = Magasin();
    ecran->QueFaire->setText(QStringLiteral("inchangé"));
    ecran->MenuAllemand->trigger();
    EXPECT_EQ(Langue, 2);
    EXPECT_EQ(ecran->QueFaire->text(), QStringLiteral("inchangé"));
    EXPECT_EQ(Magasin(), allemand);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(Langues, UneAutreLangueMontreSonMessageEtRienDePlus) {
    Ouvrir();
    for (int langue : {1, 2}) {
        SCOPED_TRACE(langue);
        // The first pass runs in French as opened. The second switches to German before the
        // snapshots below, so that this switch is not counted as an effect of the other menu item.
        if (langue == 2) ecran->MenuAllemand->trigger();
        const QByteArray avant = Magasin();
        const QString titre = ecran->windowTitle();
        // The named pictures as the first drawing leaves them.
        ecran->ChargementImages();
        // Keeps the picture as it is before the menu item, to compare pixels afterwards. The null
        // check matters because two null pictures would also compare equal.
        const QPixmap nomme = ecran->Pays[1]->Picture();
        ASSERT_FALSE(nomme.isNull());
        Repondeur r;
        Qt::CursorShape pointeur = Qt::ArrowCursor;
        // This step runs while the message is open, the only moment when the wait cursor can be
        // seen. It has to click OK, since trigger() returns only once the modal box is closed.
        r.Etape([&](QWidget* w) {
            if (QApplication::overrideCursor()) pointeur = QApplication::overrideCursor()->shape();
            auto* b = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(b, nullptr);
            r.Textes << b->text();
            r.Titres << b->windowTitle();
            r.Icones.push_back(b->icon());
            b->button(QMessageBox::Ok)->click();
        });
        ecran->MenuAutreLangue->trigger();
        r.Verifier();
        EXPECT_EQ(r.Textes, QStringList{Texte(langue, 126)});
        EXPECT_EQ(r.Titres, QStringList{Texte(langue, 127)});
        ASSERT_EQ(r.Icones.size(), 1u);
        EXPECT_EQ(r.Icones[0], QMessageBox::Warning);
        EXPECT_EQ(pointeur, Qt::WaitCursor);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(Langue, langue);
        EXPECT_EQ(Textes[110], Texte(langue, 110));
        EXPECT_EQ(ecran->windowTitle(), titre);
        EXPECT_EQ(ecran->Pays[1]->Picture().toImage(), nomme.toImage());
        EXPECT_EQ(Magasin(), avant);
    }
}

// The switch keeps the game: same question rewritten, same score, count of
// the remaining cantons and of the wrong clicks; the pass button comes back
// only by its own rule.
TEST_F(Langues, UneQuestionDesChefsLieuxContinueEnAllemand) {
    Ouvrir();
    // The stage at index 1 is the one a new game starts with, so putting 2 there opens the game on
    // the capitals instead of the cantons.
    OrdreEtapes = {0, 2, 1, 3, 4};
    NouvellePartie("NiveauFacile", 7);
    ASSERT_EQ(EtapeEnCours, Mode::Capitales);
    // The next question asks a capital whose name differs in German.
    int demande = 1;
    while (demande == 7 || Capitale(1, demande) == Capitale(2, demande)) ++demande;
    // Scripts the draw that picks the next question. With canton 7 found, 25 remain, and those
    // after 7 move down one place; the half aims at the middle of a slot. For canton 9 this gives
    // (9 - 1 - 0.5) / 25 = 0.3, which falls in the eighth slot: 1 to 6, 8, then 9.
    Plateforme::ScripterTirages({(demande - (demande > 7 ? 1 : 0) - 0.5) / 25});
    ClicCapitale(7);
    ASSERT_EQ(RestantATrouver, 25);
    ASSERT_EQ(PaysCherche, demande);
    ASSERT_EQ(ecran->TexteAChercher->text(), Capitale(1, demande));
    // One wrong click before the switch gives the error count, the score and the pass button
    // values that differ from those of a fresh question, so a reset would show.
    ClicCapitale(Autre());
    ASSERT_EQ(Score, 999998);
    ASSERT_TRUE(Visible(ecran->BoutonPasse));

    ecran->MenuAllemand->trigger();
    EXPECT_EQ(Langue, 2);
    EXPECT_EQ(EtapeEnCours, Mode::Capitales);
    EXPECT_EQ(PaysCherche, demande);
    EXPECT_NE(Capitale(2, demande), Capitale(1, demande));
    EXPECT_EQ(ecran->TexteAChercher->text(), Capitale(2, demande));
    EXPECT_EQ(CantonDemande(), demande);
    EXPECT_EQ(Score, 999998);
    EXPECT_EQ(Chiffres(), QStringLiteral("999998"));
    EXPECT_EQ(Restants(), QStringLiteral("025"));
    EXPECT_EQ(NombreErreurs, 1);
    EXPECT_FALSE(AucuneReponse);
    EXPECT_FALSE(PartieAchevee);
    EXPECT_TRUE(DonneesPays[7].Trouve);
    EXPECT_EQ(DonneesPays[demande].Pertes[Mode::Capitales], 1);
    // The pass button was visible just before the switch and is hidden after it, although the
    // error count stays at 1. It is not restored with the rest of the question.
    EXPECT_FALSE(Visible(ecran->BoutonPasse));
    EXPECT_FALSE(Visible(ecran->BoutonGruge));
    for (QWidget* w : std::initializer_list<QWidget*>{ecran->QueFaire, ecran->TexteAChercher,
                                                      ecran->BoîteScore, ecran->BoîteRestants})
        EXPECT_TRUE(Visible(w));
    EXPECT_FALSE(Visible(ecran->ElémentRecherché));
    EXPECT_EQ(ecran->QueFaire->text(), Texte(2, 113));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The map as the stage shows it, with the German named pictures.
    FenetrePays pays;
    // Canton 7, already found, must show its inv picture and hide its Pays picture, the others the
    // reverse. German named pictures sit 150 places after the French ones, so canton 7 is compared
    // with entry 157.
    for (int i = 1; i <= NombreCantons; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(DonneesPays[i].Capitale, Capitale(2, i));
        EXPECT_EQ(DonneesPays[i].Nom, Nom(2, i));
        EXPECT_EQ(Visible(ecran->Pays[i]), !DonneesPays[i].Trouve);
        EXPECT_EQ(Visible(ecran->inv[i]), DonneesPays[i].Trouve);
        EXPECT_TRUE(Visible(ecran->rond[i]));
        EXPECT_EQ(ecran->Pays[i]->Picture().toImage(), pays.Pays[i + 150]->Picture().toImage());
    }
    // The number is stored with a leading space, so the expected text is " 2" and not "2".
    EXPECT_EQ(Langage(), QStringLiteral(" 2"));

    // The next wrong click is the second of the question.
    ClicCapitale(Autre());
    // The second error costs 4 points, from 999998 to 999994, where the first had left 999998. A
    // count restarted by the switch would give another score here.
    EXPECT_EQ(Score, 999994);
    EXPECT_EQ(NombreErreurs, 2);
    EXPECT_FALSE(Visible(ecran->BoutonPasse));
    // The next question shows the pass button again at its first error.
    ClicCapitale(demande);
    EXPECT_EQ(Restants(), QStringLiteral("024"));
    EXPECT_EQ(ecran->TexteAChercher->text(), Capitale(2, PaysCherche));
    ClicCapitale(Autre());
    EXPECT_TRUE(Visible(ecran->BoutonPasse));

    // And back to French.
    const int suivant = PaysCherche;
    ecran->MenuFrançais->trigger();
    EXPECT_EQ(ecran->TexteAChercher->text(), Capitale(1, suivant));
    EXPECT_EQ(Langage(), QStringLiteral(" 1"));
    EXPECT_EQ(ecran->Pays[1]->Picture().toImage(), pays.Pays[1]->Picture().toImage());
}

TEST_F(Langues, LesAutresEtapesGardentLeurQuestion) {
    struct Cas {
        std::array<std::int16_t, 5> ordre;
        const char* niveau;
        bool texte, image;
    };
    // Each row gives the stage order, the level, and whether the question is then shown as text,
    // as a picture or as both. Stage 1 shows both at the medium level but text alone at the expert
    // level; stage 3 shows a picture alone, stage 4 text alone.
    const Cas cas[] = {{{0, 1, 2, 3, 4}, "NiveauMoyen", true, true},
                       {{0, 1, 2, 3, 4}, "NiveauExpert", true, false},
                       {{0, 3, 1, 2, 4}, "NiveauDifficile", false, true},
                       {{0, 4, 1, 2, 3}, "NiveauFacile", true, false}};
    Ouvrir();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.niveau);
        OrdreEtapes = c.ordre;
        NouvellePartie(c.niveau, 9);
        ASSERT_EQ(EtapeEnCours, c.ordre[1]);
        ClicCapitale(Autre());
        const QPixmap question = ecran->ImageRecherchée->Picture();
        const std::int32_t score = Score;
        // The language is not reset between rows, so the direction alternates: to German in the
        // first and third rows, back to French in the second and fourth.
        ChangementLangue(Langue == 1 ? LangueJeu::Allemand : LangueJeu::Francais);
        EXPECT_EQ(PaysCherche, 9);
        EXPECT_EQ(CantonDemande(), 9);
        EXPECT_EQ(Score, score);
        EXPECT_EQ(NombreErreurs, 1);
        EXPECT_EQ(Visible(ecran->TexteAChercher), c.texte);
        EXPECT_EQ(Visible(ecran->ImageRecherchée), c.image);
        if (c.image) {
            EXPECT_EQ(ecran->ImageRecherchée->Picture().toImage(), question.toImage());
        }
        // At the expert level the markers stay hidden.
        EXPECT_EQ(Visible(ecran->rond[1]), std::string(c.niveau) != "NiveauExpert");
        // The next game starts without the abandon question.
        AucuneReponse = true;
        Plateforme::Son::OublierJoues();
    }
}

TEST_F(Langues, EnRevisionLesInfobullesChangentDeLangue) {
    Ouvrir();
    // Revision is entered by setting the stage and level by hand, without starting a game. The
    // three calls that follow prepare the stage, the map and the boxes, and must come before the
    // tooltips are read.
    EtapeEnCours = Mode::Revision;
    Niveau = NiveauJeu::Facile;
    MiseEnPlaceEtape();
    RafraichissementCarte();
    AffichageBoites();
    ASSERT_EQ(ecran->rond[3]->toolTip(), Capitale(1, 3));
    ecran->MenuAllemand->trigger();
    for (int i = 1; i <= NombreCantons; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ecran->rond[i]->toolTip(), Capitale(2, i));
        EXPECT_TRUE(Visible(ecran->Pays[i]));
        EXPECT_TRUE(Visible(ecran->rond[i]));
    }
    EXPECT_EQ(EtapeEnCours, Mode::Revision);
    EXPECT_FALSE(Visible(ecran->QueFaire));
    ecran->MenuFrançais->trigger();
    EXPECT_EQ(ecran->rond[NombreCantons]->toolTip(), Capitale(1, NombreCantons));
}

// Outside revision the markers keep their tooltips.
TEST_F(Langues, AuReposRienNApparait) {
    // Without a game the switch still reloads names and pictures, but it must not uncover anything
    // the resting screen hides. The region picture stays the visible one.
    Ouvrir();
    ecran->MenuAllemand->trigger();
    EXPECT_EQ(EtapeEnCours, Mode::Repos);
    for (int i = 1; i <= NombreCantons; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Visible(ecran->Pays[i]));
        EXPECT_FALSE(Visible(ecran->inv[i]));
        EXPECT_FALSE(Visible(ecran->rond[i]));
        EXPECT_EQ(ecran->rond[i]->toolTip(), QString());
    }
    for (QWidget* w : std::initializer_list<QWidget*>{
             ecran->QueFaire, ecran->TexteAChercher, ecran->BoîteScore, ecran->BoîteRestants,
             ecran->ElémentRecherché, ecran->LBLParam[1], ecran->BTN[1]})
        EXPECT_FALSE(Visible(w));
    EXPECT_TRUE(Visible(ecran->ImageRégion[0]));
}

TEST_F(Langues, LAideEtLesFichesDeLaNouvelleLangue) {
    Plateforme::Aide::Installer();
    Ouvrir();
    EXPECT_TRUE(Plateforme::Aide::Fichier().endsWith(QStringLiteral("/VORLIA.HLP")));
    ecran->MenuAllemand->trigger();
    EXPECT_EQ(Plateforme::Aide::Fichier(), CheminApplication + QStringLiteral("/VORLENZ.HLP"));
    // The paths are indexed by language, 1 and 2, so three entries are needed before reading the
    // German one.
    ASSERT_GE(CheminFichierInfo.size(), 3u);
    EXPECT_EQ(CheminFichierInfo[Langue], dossier + QStringLiteral("/VORLENZ.INF"));
    EXPECT_EQ(FichierAide.size(), 3u);
    // The size stays at NombreTextes + 1 after the switch: the new texts replace the old ones and
    // are not appended.
    EXPECT_EQ(Textes.size(), static_cast<std::size_t>(NombreTextes) + 1);
    // Qt's own buttons speak German too.
    QMessageBox boite;
    boite.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // Qt may put an ampersand in a button text to mark its shortcut key, so it is removed before
    // comparing.
    EXPECT_EQ(boite.button(QMessageBox::Yes)->text().remove(u'&'), QStringLiteral("Ja"));
    ecran->MenuFrançais->trigger();
    EXPECT_TRUE(Plateforme::Aide::Fichier().endsWith(QStringLiteral("/VORLIA.HLP")));
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("Aide")) w->close();
}

// Before any game in German the score item shows the German message.
TEST_F(Langues, LeScoreDuNiveauEnCoursEnAllemand) {
    Ouvrir();
    ecran->MenuAllemand->trigger();
    // Two windows open one after the other: first the message, then the score dialog, which the
    // second step closes. The answers are queued in that order before the menu blocks on them.
    Repondeur r;
    r.Boite();
    r.Etape([](QWidget* d) {
        ASSERT_EQ(d->objectName(), QStringLiteral("AffichageScores"));
        d->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    });
    ecran->ScoreEnCours->trigger();
    r.Verifier();
    EXPECT_EQ(r.Textes, QStringList{Texte(2, 13)});
}

// The help button shown after the third wrong click stays hidden after a
// switch; the help marker already shown keeps its picture.
TEST_F(Langues, EnApprentissageLeBoutonDAideResteCache) {
    Ouvrir();
    NouvellePartie("NiveauApprentissage", 11);
    // The third wrong click is the one that brings up the help button. The fourth, after the
    // switch, raises the count to 4 and does not show it again.
    for (int k = 0; k < 3; ++k) ClicRond(Autre());
    ASSERT_TRUE(Visible(ecran->BoutonGruge));
    ecran->MenuAllemand->trigger();
    EXPECT_FALSE(Visible(ecran->BoutonGruge));
    EXPECT_FALSE(Visible(ecran->BoutonPasse));
    EXPECT_FALSE(Visible(ecran->BoîteScore));
    EXPECT_TRUE(Visible(ecran->BoîteRestants));
    EXPECT_EQ(NombreErreurs, 3);
    ClicRond(Autre());
    EXPECT_EQ(NombreErreurs, 4);
    EXPECT_FALSE(Visible(ecran->BoutonGruge));
    EXPECT_EQ(Score, 999999);

    // After the help was used, the black marker stays through a switch.
    NombreErreurs = 2;
    // With the count put back to 2, this click is the third error again and brings the help button
    // back for the second half of the test.
    ClicRond(Autre());
    ASSERT_TRUE(Visible(ecran->BoutonGruge));
    QTest::mouseClick(ecran->BoutonGruge, Qt::LeftButton);
    ASSERT_TRUE(AssistanceUtilisee);
    ecran->MenuFrançais->trigger();
    EXPECT_EQ(ecran->rond[11]->Picture().toImage(), ecran->Rondnoir->Picture().toImage());
    EXPECT_TRUE(Visible(ecran->rond[11]));
    EXPECT_TRUE(AssistanceUtilisee);
    EXPECT_EQ(ecran->TexteAChercher->text(), DonneesPays[11].Nom);
}

// The hidden window of named pictures loaded for one language holds that
// language's pictures, the same as when it loads every language, and no
// other.
TEST(FenetreDesPays, UneLangueSeulement) {
    FenetrePays toutes;
    for (std::int16_t langue : {1, 2}) {
        SCOPED_TRACE(langue);
        // French pictures use entries 1 and up, German ones 151 and up. For language 2, canton 3
        // must be filled at 153 and null at 3; for language 1 it is the reverse.
        FenetrePays une(langue);
        const int autre = langue == 1 ? 150 : 0;
        const int celle = langue == 1 ? 0 : 150;
        for (int i = 1; i <= NombreCantons; ++i) {
            SCOPED_TRACE(i);
            ASSERT_FALSE(une.Pays[i + celle]->Picture().isNull());
            EXPECT_EQ(une.Pays[i + celle]->Picture().toImage(),
                      toutes.Pays[i + celle]->Picture().toImage());
            EXPECT_TRUE(une.Pays[i + autre]->Picture().isNull());
        }
    }
}
