/*
 * Opens the high-score window on prepared tables and checks its rows, its level heading, its
 * buttons and the ways it may close, along with the text form of durations. A test fills
 * NombreScores and MeilleursScores, queues its steps on a Repondeur, then calls ConsultationScores
 * with a level, or sets NiveauAffiche itself and calls AffichageTopTen. The steps find the labels
 * by object name while the window is open, and must close it for the call to return. Tables are
 * indexed by level from 1 to 4, then by rank from 1.
 */
#include "platform/Aide.h"
#include "platform/Controles.h"
#include "tests/test_partie_outils.h"
#include "windows/AffichageScores.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>

using namespace TestPartie;

namespace {

// Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value. A
// missing label is recorded as a failure and read as empty, so the test goes on.
QString Texte(QWidget* d, const QString& nom) {
    auto* l = d->findChild<QLabel*>(nom);
    EXPECT_NE(l, nullptr) << nom.toStdString();
    return l ? l->text() : QString();
}

// Joins the three columns of rank i into one string, such as "Max|12|1h00mn00s"; an empty row
// gives "||".
QString Ligne(QWidget* d, int i) {
    return Texte(d, QStringLiteral("nomjoueur(%1)").arg(i)) + u'|' +
           Texte(d, QStringLiteral("valeurscore(%1)").arg(i)) + u'|' +
           Texte(d, QStringLiteral("valeurdurée(%1)").arg(i));
}

// Goes through the window's own button, since Escape and a system close are both refused.
void Fermer(QWidget* d) {
    d->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
}

class FenetreScores : public ::testing::Test {
  protected:
    void SetUp() override {
        EtatInitial();
        LargeurEcran = 1280;
        HauteurEcran = 1024;
    }
};

} // namespace

// The leading unit is not padded, the ones after it take two digits: 3909 = 3600 + 5 * 60 + 9
// gives "1h05mn09s". Zero shows no digit at all, just "s", and hours run past a day, so 360000
// gives "100h00mn00s".
TEST(FormatageDuree, LesDurees) {
    struct Cas {
        std::int32_t secondes;
        const char* texte;
    };
    for (const Cas c :
         {Cas{0, "s"}, Cas{9, "9s"}, Cas{59, "59s"}, Cas{60, "1mn00s"}, Cas{309, "5mn09s"},
          Cas{3599, "59mn59s"}, Cas{3600, "1h00mn00s"}, Cas{3909, "1h05mn09s"},
          Cas{86399, "23h59mn59s"}, Cas{360000, "100h00mn00s"}})
        EXPECT_EQ(FormatageDuree(c.secondes), QString::fromLatin1(c.texte)) << c.secondes;
}

TEST_F(FenetreScores, UneTablePartielleEtLesRangsVides) {
    NombreScores[2] = 3;
    MeilleursScores[2][1] = {QStringLiteral("Zoé"), 999990, 61};
    MeilleursScores[2][2] = {QStringLiteral("Max"), 12, 3600};
    // A negative score is shown with its sign, and a duration of zero reads "s".
    MeilleursScores[2][3] = {QStringLiteral("Perdu"), -875017, 0};
    Repondeur r;
    r.Etape([](QWidget* d) {
        EXPECT_EQ(d->objectName(), QStringLiteral("AffichageScores"));
        EXPECT_EQ(Plateforme::Fenetres().back(), d);
        EXPECT_EQ(d->windowTitle(), Textes[50]);
        EXPECT_FALSE(d->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(d->windowFlags() & Qt::WindowMinMaxButtonsHint);
        EXPECT_EQ(Plateforme::Aide::Contexte(d), 90);
        EXPECT_EQ(d->pos(), QPoint((1280 - d->width()) / 2, (1024 - d->height()) / 2));
        EXPECT_EQ(Texte(d, QStringLiteral("Etiquette")), Textes[53]);
        EXPECT_EQ(Ligne(d, 1), QStringLiteral("Zoé|999990|1mn01s"));
        EXPECT_EQ(Ligne(d, 2), QStringLiteral("Max|12|1h00mn00s"));
        EXPECT_EQ(Ligne(d, 3), QStringLiteral("Perdu|-875017|s"));
        // All ten rows exist whatever the number of scores; those past NombreScores are left
        // blank.
        for (int i = 4; i <= 10; ++i) EXPECT_EQ(Ligne(d, i), QStringLiteral("||")) << i;
        // The rows follow each other downwards.
        for (int i = 2; i <= 10; ++i)
            EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("nomjoueur(%1)").arg(i))->y() -
                          d->findChild<QLabel*>(QStringLiteral("nomjoueur(%1)").arg(i - 1))->y(),
                      30);
        // isHidden() tells whether the button itself was hidden, whatever the state of its
        // parents.
        EXPECT_TRUE(d->findChild<QPushButton*>(QStringLiteral("BoutonStatistiques"))->isHidden());
        Fermer(d);
    });
    ConsultationScores(NiveauJeu::Moyen);
    r.Verifier();
    // ConsultationScores leaves the level it showed in NiveauAffiche, the same global
    // AffichageTopTen is used with further down.
    EXPECT_EQ(NiveauAffiche, NiveauJeu::Moyen);
    EXPECT_EQ(Plateforme::IndexFenetre(QStringLiteral("AffichageScores")), 0);
}

TEST_F(FenetreScores, LesEtiquettesDesNiveaux) {
    for (int l = 1; l <= 4; ++l) {
        NombreScores[l] = 1;
        // Each table gets a name of its own, "N1" to "N4", so showing the wrong level's scores
        // cannot go unnoticed.
        MeilleursScores[l][1] = {QStringLiteral("N%1").arg(l), l, l};
    }
    struct Cas {
        std::int16_t niveau;
        QString etiquette;
    };
    for (const Cas& c : {Cas{NiveauJeu::Facile, Textes[52]}, Cas{NiveauJeu::Moyen, Textes[53]},
                         Cas{NiveauJeu::Difficile, Textes[54]},
                         Cas{NiveauJeu::Expert, QStringLiteral("Expert")}}) {
        Repondeur r;
        r.Etape([&](QWidget* d) {
            EXPECT_EQ(Texte(d, QStringLiteral("Etiquette")), c.etiquette);
            EXPECT_EQ(Texte(d, QStringLiteral("nomjoueur(1)")),
                      QStringLiteral("N%1").arg(c.niveau));
            Fermer(d);
        });
        ConsultationScores(c.niveau);
    }
}

TEST_F(FenetreScores, SansNiveauLeMessagePuisLeNiveauFacile) {
    NombreScores[1] = 1;
    MeilleursScores[1][1] = {QStringLiteral("Léa"), 5, 5};
    Repondeur r;
    // The message box is queued first because it comes before the window, which then falls back to
    // the easy level.
    r.Boite();
    r.Etape([](QWidget* d) {
        EXPECT_EQ(Texte(d, QStringLiteral("Etiquette")), Textes[52]);
        EXPECT_EQ(Ligne(d, 1), QStringLiteral("Léa|5|5s"));
        Fermer(d);
    });
    ConsultationScores(NiveauJeu::Aucun);
    r.Verifier();
    EXPECT_EQ(r.Textes, QStringList{Textes[13]});
    EXPECT_EQ(r.Titres, QStringList{Textes[14]});
    EXPECT_EQ(r.Icones[0], QMessageBox::Information);
    EXPECT_EQ(NiveauAffiche, NiveauJeu::Facile);
}

TEST_F(FenetreScores, EchapEtLeSystemeNeFermentPas) {
    Repondeur r;
    r.Etape([](QWidget* d) {
        QTest::keyClick(d, Qt::Key_Escape);
        EXPECT_TRUE(d->isVisible());
        EXPECT_FALSE(FermetureSysteme(d));
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(d->findChild<QPushButton*>(QStringLiteral("BoutonStatistiques"))->isVisible());
        Fermer(d);
    });
    // This flag is what makes the statistics button appear; the window opened without it has the
    // button hidden.
    AfficherBoutonStats = true;
    NiveauAffiche = NiveauJeu::Difficile;
    AffichageTopTen();
    r.Verifier();
}

// The longest entries a game leaves are shown whole: a name of twenty
// letters, a lost game's score, a day's duration.
TEST_F(FenetreScores, LesPlusLonguesEntreesSontEntieres) {
    NombreScores[1] = 2;
    // The name fills all twenty characters, and 86399 is one second short of a day: "23h59mn59s".
    MeilleursScores[1][1] = {QStringLiteral("Marie-Christine Dupo"), -999999, 86399};
    MeilleursScores[1][2] = {QStringLiteral("Wolfgang-Maximilian "), 999999, 35999};
    Repondeur r;
    r.Etape([](QWidget* d) {
        for (int i = 1; i <= 2; ++i)
            for (const char* colonne : {"nomjoueur", "valeurscore", "valeurdurée"}) {
                auto* l = d->findChild<QLabel*>(QStringLiteral("%1(%2)").arg(colonne).arg(i));
                ASSERT_NE(l, nullptr);
                // contentsRect() leaves out the frame, so it is the width the text really has.
                EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width())
                    << l->text().toStdString();
            }
        Fermer(d);
    });
    ConsultationScores(NiveauJeu::Facile);
    r.Verifier();
}
