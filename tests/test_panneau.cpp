/*
 * Drives the settings panel by clicks and checks its grid, what validation saves, and how its
 * labels fit. Boxes 1 to 16 form a grid of four ranks by four stages, where box 4 * (rank - 1) +
 * stage puts that stage at that rank; box 17 is the save option and box 18 the start-up file
 * option. BTN[1] validates and BTN[2] cancels, both leading from Mode::Definition back to
 * Mode::Repos, while Mode::Presentation shows the same panel read-only. Answers to message boxes
 * are queued in a Repondeur before the click that raises them.
 */
#include "engine/Libelles.h"
#include "engine/Partie.h"
#include "platform/Aide.h"
#include "storage/Registre.h"
#include "tests/test_partie_ecran_outils.h"

#include <QDir>
#include <QFileInfo>

#include <map>

using namespace TestPartie;

namespace {

class Panneau : public Jeu {
  protected:
    void SetUp() override {
        Jeu::SetUp();
        // The temporary settings file is named without a folder, so it lands in the current
        // directory. The cases look for it in dossier, which is ready once the base set-up has
        // run.
        QDir::setCurrent(dossier);
    }

    // click() on a disabled button does nothing and reports nothing, so both states are checked
    // first. A failed ASSERT leaves this helper but not the test that called it.
    void Cliquer(int k) {
        ASSERT_TRUE(ecran->Bouton[k]->isVisible()) << k;
        ASSERT_TRUE(ecran->Bouton[k]->isEnabled()) << k;
        ecran->Bouton[k]->click();
    }
    // Clicks a box whose rule answers with a message box.
    QString CliquerAvecMessage(int k) {
        Repondeur r;
        r.Boite();
        Cliquer(k);
        r.Verifier();
        // value(0) gives an empty string when no box appeared, so a missing message fails the
        // comparison instead of reading out of range.
        EXPECT_EQ(r.Titres.value(0), Textes[46]);
        EXPECT_EQ(r.Icones, std::vector<QMessageBox::Icon>{QMessageBox::Information});
        return r.Textes.value(0);
    }
    void Definir() {
        ecran->MenuDéfinir->trigger();
        ASSERT_EQ(EtapeEnCours, Mode::Definition);
    }
    // The language and help menus are not looked at, since they stay enabled while the panel is
    // edited.
    bool MenusActifs() const {
        return ecran->MenuFichier->menuAction()->isEnabled() &&
               ecran->MenuScores->menuAction()->isEnabled() &&
               ecran->MenuParamétrer->menuAction()->isEnabled() && ecran->MenuRévision->isEnabled();
    }
    // Not the negation of MenusActifs: with some menus enabled and others not, both return false.
    bool MenusInactifs() const {
        return !ecran->MenuFichier->menuAction()->isEnabled() &&
               !ecran->MenuScores->menuAction()->isEnabled() &&
               !ecran->MenuParamétrer->menuAction()->isEnabled() &&
               !ecran->MenuRévision->isEnabled();
    }
    // The start-up file is read back from the registry, where validation records it, and not from
    // the variables in memory.
    QString Lancement() const {
        return ValeurRegistre(CleProduit, QStringLiteral("fichier de lancement"));
    }
    // Fills the table in memory only, from index 1 and in falling order: three entries score 999,
    // 998 and 997. They reach the disk when the settings are next written.
    void Remplir(int niveau, int n) {
        NombreScores[niveau] = static_cast<std::int16_t>(n);
        for (int i = 1; i <= n; ++i)
            MeilleursScores[niveau][i] = {QStringLiteral("J%1").arg(i), 1000 - i, 10 * i};
    }
};

} // namespace

TEST_F(Panneau, LaDefinitionMontreLOrdreEnCoursEtDesactiveLesMenus) {
    // Index 0 is unused. Ranks 1 to 3 hold stages 2, 4 and 1, and rank 4 is empty, which Grille()
    // shows as nothing after the last bar.
    OrdreEtapes = {0, 2, 4, 1, 0};
    Ouvrir();
    OrdreEtapes = {0, 2, 4, 1, 0};
    Definir();
    EXPECT_EQ(Grille(), QStringLiteral("2|4|1|"));
    // One bit per ticked box, at the box's own number: stage 2 at rank 1 is box 2, stage 4 at rank
    // 2 is box 8, stage 1 at rank 3 is box 9.
    EXPECT_EQ(CodeGrille, (1 << 2) + (1 << 8) + (1 << 9));
    EXPECT_TRUE(MenusInactifs());
    EXPECT_TRUE(ecran->MenuLangue->menuAction()->isEnabled());
    EXPECT_TRUE(ecran->MenuAide->isEnabled());
    EXPECT_TRUE(ecran->MenuAPropos->isEnabled());
    EXPECT_TRUE(ecran->BTN[1]->isVisible());
    EXPECT_TRUE(ecran->BTN[2]->isVisible());
    EXPECT_EQ(ecran->LBLParam[2]->text(), Textes[69]);
    EXPECT_EQ(ecran->LBLParam[3]->text(), Textes[71] + u'\n' + FichierParametrage);
    EXPECT_EQ(ecran->LBLParam[3]->toolTip(), FichierParametrage);
    EXPECT_EQ(Plateforme::Aide::Contexte(ecran.get()), 65);
    EXPECT_FALSE(ecran->QueFaire->isVisible());
    for (int i = 1; i <= NombreCantons; ++i) {
        EXPECT_TRUE(ecran->Pays[i]->isVisible()) << i;
        EXPECT_TRUE(ecran->rond[i]->isVisible()) << i;
    }
    // Annuler leaves the mode and gives the menus back.
    ecran->BTN[2]->click();
    EXPECT_EQ(EtapeEnCours, Mode::Repos);
    EXPECT_TRUE(MenusActifs());
    EXPECT_FALSE(ecran->Bouton[1]->isVisible());
    EXPECT_FALSE(ecran->LBLParam[1]->isVisible());
}

// The grid keeps three rules: rank 1 is filled, no rank is filled above an empty one, and a stage
// appears once. A click that cannot be honoured gets a message and leaves the grid as it was; an
// accepted one may empty higher ranks without a word.
TEST_F(Panneau, LesReglesDeLaGrille) {
    Ouvrir();
    Definir();
    ASSERT_EQ(Grille(), QStringLiteral("1|2|3|4"));

    // Unticking the only box of rank 1 ticks it again.
    EXPECT_EQ(CliquerAvecMessage(1), Textes[48]);
    EXPECT_EQ(Grille(), QStringLiteral("1|2|3|4"));
    // A stage already at a lower rank.
    EXPECT_EQ(CliquerAvecMessage(4 + 1), Textes[47]);
    EXPECT_EQ(Grille(), QStringLiteral("1|2|3|4"));
    // Unticking the only box of rank 2 clears ranks 3 and 4.
    Cliquer(4 + 2);
    EXPECT_EQ(Grille(), QStringLiteral("1|||"));
    // Rank 3 while rank 2 is empty.
    EXPECT_EQ(CliquerAvecMessage(8 + 2), Textes[45]);
    EXPECT_EQ(Grille(), QStringLiteral("1|||"));
    // Refilled from the lowest rank up, since rank 3 would be refused while rank 2 is empty.
    Cliquer(4 + 2);
    Cliquer(8 + 3);
    EXPECT_EQ(Grille(), QStringLiteral("1|2|3|"));
    // Another stage at rank 2 replaces the previous one and keeps rank 3.
    Cliquer(4 + 4);
    EXPECT_EQ(Grille(), QStringLiteral("1|4|3|"));
    // Rank 1 takes the stage of rank 2: rank 2 empties and the cascade
    // empties rank 3.
    Cliquer(4);
    EXPECT_EQ(Grille(), QStringLiteral("4|||"));
    // A box of rank 1 replaces the one there.
    Cliquer(2);
    EXPECT_EQ(Grille(), QStringLiteral("2|||"));
}

TEST_F(Panneau, LaValidationSansSauvegardeReecritLeParametrageTemporaire) {
    Ouvrir();
    Remplir(1, 3);
    Remplir(4, 1);
    // With the temporary file as current settings, the start-up option is not offered, as box 18
    // shows below.
    FichierParametrage = NomParametrageTemporaire;
    Definir();
    EXPECT_EQ(ecran->LBLParam[3]->text(), Textes[94]);
    EXPECT_FALSE(ecran->Bouton[18]->isVisible());
    // With the save option unticked, validation asks for confirmation and writes the temporary
    // file.
    Cliquer(17);
    EXPECT_FALSE(ecran->Bouton[17]->isChecked());
    {
        Repondeur r;
        r.Boite(QMessageBox::Yes);
        ecran->BTN[1]->click();
        r.Verifier();
        EXPECT_EQ(r.Textes.value(0), Textes[29]);
        EXPECT_EQ(r.Titres.value(0), Textes[106]);
    }
    EXPECT_EQ(EtapeEnCours, Mode::Repos);
    EXPECT_TRUE(MenusActifs());
    const QString tmp = dossier + u'/' + NomParametrageTemporaire;
    // Unchanged: the top tens go with the file.
    EXPECT_EQ(Lire(tmp).size(), (34 + 4) * 128);
    EXPECT_EQ(NombreScores[1], 3);

    // A canton left out clears them first.
    Definir();
    // The unticked save option is remembered from one opening of the panel to the next.
    EXPECT_FALSE(ecran->Bouton[17]->isChecked());
    ClicRond(5);
    // While the panel is edited, Trouve marks the cantons to leave out. Validation carries the
    // mark over to Exclu, checked further down.
    EXPECT_TRUE(DonneesPays[5].Trouve);
    {
        Repondeur r;
        r.Boite(QMessageBox::Yes);
        ecran->BTN[1]->click();
    }
    // Without scores the 34 fixed records remain, 4352 bytes.
    EXPECT_EQ(Lire(tmp).size(), 34 * 128);
    EXPECT_EQ(NombreScores, (std::array<std::int16_t, 5>{}));
    EXPECT_TRUE(DonneesPays[5].Exclu);

    // So does a new order.
    Remplir(2, 2);
    Definir();
    // Unticks stage 2 at rank 2, which empties ranks 3 and 4 as well and leaves stage 1 alone.
    Cliquer(4 + 2);
    {
        Repondeur r;
        r.Boite(QMessageBox::Yes);
        ecran->BTN[1]->click();
    }
    EXPECT_EQ(OrdreEtapes, (std::array<std::int16_t, 5>{0, 1, 0, 0, 0}));
    EXPECT_EQ(NombreScores[2], 0);
    const QByteArray f = Lire(tmp);
    EXPECT_EQ(f.size(), 34 * 128);
    EXPECT_EQ(f.mid(5 * 128, 2), Mot(0));
}

TEST_F(Panneau, UnParametrageTemporaireQuiNePeutSEcrireGardeLAncien) {
    Ouvrir();
    Remplir(1, 2);
    FichierParametrage = NomParametrageTemporaire;
    {
        Repondeur r;
        // Writes a valid file with its two scores before the failure is armed, to have something
        // to compare with.
        ASSERT_TRUE(EcritureParametrage(true));
    }
    const QString tmp = dossier + u'/' + NomParametrageTemporaire;
    const QByteArray ancien = Lire(tmp);
    ASSERT_EQ(ancien.size(), (34 + 2) * 128);
    Definir();
    Cliquer(17);
    Repondeur r;
    // The answers are used in the order queued: first the confirmation, then the message about the
    // failed write.
    r.Boite(QMessageBox::Yes);
    r.Boite();
    Plateforme::SimulerPanneRemplacement(300);
    ecran->BTN[1]->click();
    r.Verifier();
    // Switched off before the next ASSERT, which could leave the test early and keep the simulated
    // failure armed for later ones.
    Plateforme::SimulerPanneRemplacement(-1);
    ASSERT_EQ(r.Textes.size(), 2);
    EXPECT_TRUE(r.Textes[1].startsWith(Textes[134]));
    // The file with its top tens is still there, whole.
    EXPECT_EQ(Lire(tmp), ancien);
}

TEST_F(Panneau, NonALaConfirmationLaisseLePanneau) {
    Ouvrir();
    Definir();
    Cliquer(17);
    Cliquer(4 + 2);
    // The three edits are treated differently: the new order takes effect before the question is
    // asked, while the canton waits for a Yes and the file is not written.
    ClicRond(4);
    Repondeur r;
    r.Boite(QMessageBox::No);
    ecran->BTN[1]->click();
    r.Verifier();
    EXPECT_EQ(EtapeEnCours, Mode::Definition);
    EXPECT_TRUE(ecran->BTN[1]->isVisible());
    // The grid's order is already in force.
    EXPECT_EQ(OrdreEtapes, (std::array<std::int16_t, 5>{0, 1, 0, 0, 0}));
    EXPECT_FALSE(QFileInfo::exists(dossier + u'/' + NomParametrageTemporaire));
    // Annuler then keeps that order and drops the canton left out on the map.
    ecran->BTN[2]->click();
    EXPECT_EQ(EtapeEnCours, Mode::Repos);
    EXPECT_EQ(OrdreEtapes, (std::array<std::int16_t, 5>{0, 1, 0, 0, 0}));
    EXPECT_FALSE(DonneesPays[4].Exclu);
    // Both flags are clear: cancelling removes the mark made on the map as well as leaving Exclu
    // untouched.
    EXPECT_FALSE(DonneesPays[4].Trouve);
}

TEST_F(Panneau, LeFichierDeLancementResteValideSansChangement) {
    Ouvrir();
    const QString fichier = FichierParametrage;
    ASSERT_EQ(Lancement(), fichier);
    Definir();
    // The current file is already the start-up file, so the panel opens with both options ticked.
    EXPECT_TRUE(ecran->Bouton[17]->isChecked());
    EXPECT_TRUE(ecran->Bouton[18]->isChecked());
    EXPECT_TRUE(ParametrageEstDefaut);
    Cliquer(18);
    // No answer is queued: with the save option ticked, validation ends without a question.
    Repondeur r;
    ecran->BTN[1]->click();
    r.Verifier();
    EXPECT_EQ(EtapeEnCours, Mode::Repos);
    // Unticking the start-up option does not erase the registry entry, which still names the same
    // file.
    EXPECT_EQ(Lancement(), fichier);
}

TEST_F(Panneau, UnFichierSauvegardeDevientCeluiDeLancement) {
    Ouvrir();
    const QString autre = dossier + QStringLiteral("/autre.SCS");
    // Differs from the file recorded in the registry, so the start-up option opens unticked.
    FichierParametrage = autre;
    Definir();
    EXPECT_FALSE(ecran->Bouton[18]->isChecked());
    Cliquer(18);
    ecran->BTN[1]->click();
    EXPECT_EQ(Lancement(), autre);
    // Unticking the save option hides and unticks the start-up option.
    Definir();
    // The file just recorded is the current one, so the option now opens ticked.
    EXPECT_TRUE(ecran->Bouton[18]->isChecked());
    // A start-up file makes sense only if it is saved, so box 18 and its label follow box 17.
    Cliquer(17);
    EXPECT_FALSE(ecran->Bouton[18]->isVisible());
    EXPECT_FALSE(ecran->Bouton[18]->isChecked());
    EXPECT_FALSE(ecran->LBLParam[13]->isVisible());
    Cliquer(17);
    EXPECT_TRUE(ecran->Bouton[18]->isVisible());
    ecran->BTN[2]->click();
}

TEST_F(Panneau, TousLesCantonsExclusSontRefuses) {
    Ouvrir();
    Definir();
    // Each click marks one canton as left out, until none remains to ask about.
    for (int i = 1; i <= NombreCantons; ++i) ClicRond(i);
    Repondeur r;
    r.Boite();
    ecran->BTN[1]->click();
    r.Verifier();
    EXPECT_EQ(r.Textes.value(0), Textes[121]);
    EXPECT_EQ(r.Titres.value(0), Textes[46]);
    // The size is asserted first because the next line indexes the vector.
    ASSERT_EQ(r.Icones.size(), 1u);
    EXPECT_EQ(r.Icones[0], QMessageBox::Warning);
    // The refusal keeps the panel open so that the choice can be corrected; the order and the
    // exclusions are not validated.
    EXPECT_EQ(EtapeEnCours, Mode::Definition);
    EXPECT_TRUE(ecran->BTN[1]->isVisible());
    // Annuler drops the exclusions edited on the map.
    ecran->BTN[2]->click();
    for (int i = 1; i <= NombreCantons; ++i) EXPECT_FALSE(DonneesPays[i].Exclu) << i;
}

TEST_F(Panneau, LAffichageEstEnLectureSeule) {
    Ouvrir();
    DonneesPays[4].Exclu = true;
    ecran->MenuAfficheParamètres->trigger();
    ASSERT_EQ(EtapeEnCours, Mode::Presentation);
    EXPECT_EQ(Grille(), QStringLiteral("1|2|3|4"));
    // The 16 grid boxes and the two options are all shown, but none can be clicked.
    for (int k = 1; k <= 18; ++k) {
        EXPECT_TRUE(ecran->Bouton[k]->isVisible()) << k;
        EXPECT_FALSE(ecran->Bouton[k]->isEnabled()) << k;
    }
    EXPECT_FALSE(ecran->BTN[1]->isVisible());
    EXPECT_FALSE(ecran->BTN[2]->isVisible());
    EXPECT_EQ(ecran->LBLParam[2]->text(), Textes[70]);
    EXPECT_TRUE(MenusActifs());
    // Red for the canton left out, yellow for the others; clicks do nothing.
    EXPECT_EQ(ecran->rond[4]->Picture().toImage(), ecran->Rondrouge->Picture().toImage());
    EXPECT_EQ(ecran->rond[5]->Picture().toImage(), ecran->Rondjaune->Picture().toImage());
    ClicRond(5);
    EXPECT_FALSE(DonneesPays[5].Trouve);
    // The default parametrisation, shown the same way.
    ecran->MenuDéfaut->trigger();
    EXPECT_EQ(EtapeEnCours, Mode::Presentation);
    EXPECT_FALSE(DonneesPays[4].Exclu);
    EXPECT_EQ(FichierParametrage, dossier + QStringLiteral("/VORLIA.SCS"));
    EXPECT_EQ(Lancement(), FichierParametrage);
}

TEST_F(Panneau, LaRevisionPuisLaDefinitionFiltrentCommeAuNiveauFacile) {
    Ouvrir();
    DonneesPays[3].Exclu = true;
    {
        Repondeur r;
        r.Boite();
        ecran->MenuRévision->trigger();
        r.Verifier();
        EXPECT_EQ(r.Textes.value(0), Textes[138]);
        EXPECT_EQ(r.Titres.value(0), Textes[17]);
    }
    ASSERT_EQ(EtapeEnCours, Mode::Revision);
    // Revision sets the easy level, and the filtering of map clicks tested at the end depends on
    // that.
    EXPECT_EQ(Niveau, NiveauJeu::Facile);
    EXPECT_TRUE(CartePleineLargeur);
    EXPECT_EQ(ecran->rond[8]->toolTip(), DonneesPays[8].Capitale);
    // A click opens the canton's sheet.
    for (int canton : {8, 9}) {
        Repondeur r;
        r.Etape([canton](QWidget* d) {
            EXPECT_EQ(d->objectName(), QStringLiteral("Pompe"));
            EXPECT_EQ(RegionFiche, canton);
            // The sheet is modal, so its button has to be pressed from the queued step for the
            // click below to return.
            d->findChild<QPushButton*>(QStringLiteral("BTNOK"))->click();
        });
        if (canton == 8)
            ClicTerritoire(canton);
        else
            ClicRond(canton);
        r.Verifier();
        EXPECT_EQ(RegionFiche, canton);
    }

    Definir();
    EXPECT_FALSE(CartePleineLargeur);
    // Entering the panel copies the exclusions into Trouve, the flag that map clicks edit.
    ASSERT_TRUE(DonneesPays[3].Trouve);
    // The map click on the excluded canton is dropped, its marker toggles it.
    ClicTerritoire(3);
    EXPECT_TRUE(DonneesPays[3].Trouve);
    ClicRond(3);
    EXPECT_FALSE(DonneesPays[3].Trouve);
    // Canton 6 was not marked, so its territory does react. Only marked cantons need their marker
    // to be toggled.
    ClicTerritoire(6);
    EXPECT_TRUE(DonneesPays[6].Trouve);
    ecran->BTN[2]->click();
}

TEST_F(Panneau, UnePartieEnCoursEstAbandonneeOuGardee) {
    Ouvrir();
    NouvellePartie("NiveauFacile", 5);
    // One answer is enough to make leaving the game a matter for confirmation.
    ClicCapitale(5);
    ASSERT_FALSE(AucuneReponse);
    {
        Repondeur r;
        r.Boite(QMessageBox::No);
        ecran->MenuDéfinir->trigger();
        r.Verifier();
        EXPECT_EQ(r.Textes.value(0), Textes[32]);
    }
    // No leaves the game at the same stage, with the panel closed.
    EXPECT_EQ(EtapeEnCours, Mode::Cantons);
    {
        Repondeur r;
        r.Boite(QMessageBox::Yes);
        // After the Yes the abandoned game still ends in the usual way, with a message and an
        // entry in the top ten. These are queued in order of appearance, and the panel opens after
        // them.
        r.Boite();
        TopTen(r, Textes[52], QStringLiteral("Camille|-995192|s"));
        ecran->MenuAfficheParamètres->trigger();
        r.Verifier();
    }
    EXPECT_EQ(EtapeEnCours, Mode::Presentation);
}

// OK and Annuler show their whole caption in both languages, in one font;
// back in French after German, the font is French's again.
TEST_F(Panneau, LesBoutonsMontrentLeurLibelleEntierDansLesDeuxLangues) {
    double francais = 0;
    for (std::int16_t langue : {std::int16_t{1}, std::int16_t{2}}) {
        SCOPED_TRACE(langue);
        // The old screen is destroyed before the language changes, so each turn measures a screen
        // built in that language.
        ecran.reset();
        Langue = langue;
        ChargementTextes();
        Ouvrir();
        Definir();
        for (int k = 1; k <= 2; ++k) {
            ASSERT_TRUE(ecran->BTN[k]->isVisible());
            EXPECT_TRUE(Plateforme::LibelleEntier(ecran->BTN[k]))
                << ecran->BTN[k]->text().toStdString();
        }
        // The two captions share one font, so the longer one sets the size for both.
        EXPECT_EQ(ecran->BTN[1]->font(), ecran->BTN[2]->font());
        if (langue == 1) francais = ecran->BTN[2]->font().pointSizeF();
        ecran->BTN[2]->click();
    }
    Langue = 1;
    ChargementTextes();
    // Relabels the existing screen without reopening it. Getting the first French size back shows
    // that fitting does not start from the size German had left.
    LibellesEcranPrincipal();
    EXPECT_EQ(ecran->BTN[2]->font().pointSizeF(), francais);
    EXPECT_TRUE(Plateforme::LibelleEntier(ecran->BTN[2]));
}

// The stage names read as one list, the two options as another: each list
// in one font, in both languages, every text whole in its box.
TEST_F(Panneau, LesListesDuPanneauOntChacuneUnePolice) {
    for (std::int16_t langue : {std::int16_t{1}, std::int16_t{2}}) {
        SCOPED_TRACE(langue);
        ecran.reset();
        Langue = langue;
        ChargementTextes();
        Ouvrir();
        Definir();
        // Labels 4 to 7 carry the stage names, 12 and 13 the two options. Each is compared with
        // the first label of its own list, as the two lists may differ in size.
        for (const std::vector<int>& liste : {std::vector<int>{4, 5, 6, 7}, {12, 13}}) {
            for (int k : liste) {
                QLabel* l = ecran->LBLParam[k];
                EXPECT_EQ(l->font().pointSizeF(),
                          ecran->LBLParam[liste.front()]->font().pointSizeF())
                    << k;
                // The rectangle is as wide as the label and practically without limit in height,
                // so wrapped text shows its real height. A single word too long to wrap shows up
                // as excess width.
                const QRect r = l->fontMetrics().boundingRect(QRect(0, 0, l->width(), 100000),
                                                              Qt::TextWordWrap, l->text());
                EXPECT_LE(r.width(), l->width()) << k;
                EXPECT_LE(r.height(), l->height()) << k;
            }
        }
        ecran->BTN[2]->click();
    }
}

// A language switch while the panel is shown fits its labels again: the
// German captions whole in their boxes, and back in French the fonts of a
// fresh French opening, in the editable panel and the read-only one.
TEST_F(Panneau, UnChangementDeLangueReajusteLesLibellesDuPanneau) {
    // The labels whose font is expected to come back exactly after a round trip through German.
    const std::vector<int> ajustees{2, 3, 4, 5, 6, 7, 12, 13};
    for (const bool modifiable : {true, false}) {
        SCOPED_TRACE(modifiable);
        ecran.reset();
        Langue = 1;
        ChargementTextes();
        Ouvrir();
        if (modifiable) {
            Definir();
        } else {
            ecran->MenuAfficheParamètres->trigger();
            ASSERT_EQ(EtapeEnCours, Mode::Presentation);
        }
        std::map<int, double> francais;
        // Sizes of a fresh French opening, taken before any switch and kept by label number.
        for (int k : ajustees) francais[k] = ecran->LBLParam[k]->font().pointSizeF();

        ASSERT_TRUE(ecran->MenuAllemand->isEnabled());
        ecran->MenuAllemand->trigger();
        ASSERT_EQ(Langue, 2);
        for (int k = 1; k <= 13; ++k) {
            QLabel* l = ecran->LBLParam[k];
            // Hidden or empty labels have nothing to fit, and which ones these are depends on
            // whether the panel can be edited.
            if (!l->isVisible() || l->text().isEmpty()) continue;
            const QRect r = l->fontMetrics().boundingRect(QRect(0, 0, l->width(), 100000),
                                                          Qt::TextWordWrap, l->text());
            EXPECT_LE(r.width(), l->width()) << k << ' ' << l->text().toStdString();
            EXPECT_LE(r.height(), l->height()) << k << ' ' << l->text().toStdString();
        }
        for (const std::vector<int>& liste : {std::vector<int>{4, 5, 6, 7}, {12, 13}})
            for (int k : liste)
                EXPECT_EQ(ecran->LBLParam[k]->font().pointSizeF(),
                          ecran->LBLParam[liste.front()]->font().pointSizeF())
                    << k;

        ecran->MenuFrançais->trigger();
        ASSERT_EQ(Langue, 1);
        // Compared as exact values: fitting the same text in the same box must give the same size
        // again, with nothing left over from German.
        for (int k : ajustees) EXPECT_EQ(ecran->LBLParam[k]->font().pointSizeF(), francais[k]) << k;
        // The read-only panel does not show Annuler; there the next turn, or the end of the test,
        // simply destroys the screen.
        if (modifiable) ecran->BTN[2]->click();
    }
}
