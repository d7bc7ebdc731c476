#pragma once
// Games played through the real main window: the menus, the new-game dialog,
// clicks at capital points and on markers, the pass and help buttons.

#include "engine/EcranPrincipal.h"
#include "engine/Points.h"
#include "platform/Controles.h"
#include "platform/Ecran.h"
#include "storage/Registre.h"
#include "tests/test_ecran_outils.h"
#include "tests/test_partie_outils.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>
#include <memory>

namespace TestPartie {

class Jeu : public ::testing::Test {
  protected:
    void SetUp() override {
        NouveauRegistre();
        CreationCleRegistre(CleProduit);
        QApplication::setQuitOnLastWindowClosed(false);
        EtatInitial();
        dossier = DossiersDeJeu(QStringLiteral("jeu"));
        ASSERT_TRUE(ChargementPoints());
        Plateforme::SimulerEcran(EcranDeTest(1600, 1200, 1170));
        Heure(10, 0, 0);
    }
    void TearDown() override {
        ecran.reset();
        Plateforme::SimulerEcran(std::nullopt);
        Plateforme::FixerHorloge(std::nullopt);
    }

    // The ticked stages of each rank of the panel's grid, ranks separated by "|".
    QString Grille() const {
        QString s;
        for (int r = 1; r <= 4; ++r) {
            if (r > 1) s += u'|';
            for (int e = 1; e <= 4; ++e)
                if (ecran->Bouton[4 * (r - 1) + e]->isChecked()) s += QString::number(e);
        }
        return s;
    }

    void Ouvrir() {
        ecran = std::make_unique<EcranPrincipal>();
        ecran->show();
        Attendre();
        Plateforme::Son::OublierJoues();
    }

    // The new-game dialog answered: a name, a level option, OK.
    static void Dialogue(Repondeur& r, const QString& nom, const char* option) {
        r.Etape([nom, option](QWidget* d) {
            ASSERT_EQ(d->objectName(), QStringLiteral("NouvellePartie"));
            d->findChild<QLineEdit*>(QStringLiteral("BoîteNomJoueur"))->setText(nom);
            d->findChild<QRadioButton*>(QString::fromUtf8(option))->setChecked(true);
            d->findChild<QPushButton*>(QStringLiteral("BoutonSortie"))->click();
        });
    }
    // The top-ten window: checks its label and first row, then closes it.
    static void TopTen(Repondeur& r, const QString& etiquette, const QString& premier) {
        r.Etape([etiquette, premier](QWidget* d) {
            ASSERT_EQ(d->objectName(), QStringLiteral("AffichageScores"));
            EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("Etiquette"))->text(), etiquette);
            auto texte = [d](const char* nom) {
                return d->findChild<QLabel*>(QString::fromUtf8(nom))->text();
            };
            EXPECT_EQ(texte("nomjoueur(1)") + u'|' + texte("valeurscore(1)") + u'|' +
                          texte("valeurdurée(1)"),
                      premier);
            d->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        });
    }

    // Starts a game from the menu; the first question asks `premier` when
    // given.
    void NouvellePartie(const char* option, int premier = 0) {
        Repondeur r;
        Dialogue(r, QStringLiteral("Camille"), option);
        if (premier) {
            int restants = 0;
            for (int i = 1; i <= NombreCantons; ++i) restants += DonneesPays[i].Exclu ? 0 : 1;
            int rang = 0;
            for (int i = 1; i <= premier; ++i) rang += DonneesPays[i].Exclu ? 0 : 1;
            Plateforme::ScripterTirages({(rang - 0.5) / restants});
        }
        ecran->FichierNouveau->trigger();
        r.Verifier();
        Plateforme::Son::OublierJoues();
    }

    QWidget* Interieur() const { return ecran->Carte->Interieur(); }

    // The capital point of a canton in the viewport: the centre of its
    // default marker's box.
    QPoint PointCapitale(int i) const {
        const DescriptionPays& p = DonneesPays[i];
        return {Plateforme::Left(ecran->ImageRégion[0]) + p.CapitaleX + 3,
                Plateforme::Top(ecran->ImageRégion[0]) + p.CapitaleY + 4};
    }
    static void Cliquer(QWidget* w, QPoint dans) { QTest::mouseClick(w, Qt::LeftButton, {}, dans); }
    // A click on whatever lies at a point of the viewport.
    void CliquerVue(QPoint p) {
        QWidget* w = Interieur()->childAt(p);
        ASSERT_NE(w, nullptr);
        Cliquer(w, w->mapFrom(Interieur(), p));
    }
    // A click on the map at the canton's capital point: its marker when one
    // is shown there, else the picture under it.
    void ClicCapitale(int i) {
        ASSERT_TRUE(i >= 1 && i <= NombreCantons) << i;
        CliquerVue(PointCapitale(i));
    }
    // A click on the canton's territory away from every marker.
    void ClicTerritoire(int i) {
        const QPoint c = PointCapitale(i);
        const QPoint origine(Plateforme::Left(ecran->ImageRégion[0]),
                             Plateforme::Top(ecran->ImageRégion[0]));
        for (int rayon = 6; rayon < 40; ++rayon)
            for (int dy = -rayon; dy <= rayon; ++dy)
                for (int dx = -rayon; dx <= rayon; ++dx) {
                    if (std::max(std::abs(dx), std::abs(dy)) != rayon) continue;
                    const QPoint p = c + QPoint(dx, dy);
                    const QPoint carte = p - origine;
                    if (CantonSousPoint(static_cast<std::int16_t>(carte.x() + 2),
                                        static_cast<std::int16_t>(carte.y() + 2)) != i)
                        continue;
                    QWidget* w = Interieur()->childAt(p);
                    if (!w || Marqueur(w)) continue;
                    Cliquer(w, w->mapFrom(Interieur(), p));
                    return;
                }
        ADD_FAILURE() << "no free point in canton " << i;
    }
    void ClicRond(int i) {
        ASSERT_TRUE(i >= 1 && i <= NombreCantons) << i;
        ASSERT_TRUE(ecran->rond[i]->isVisible()) << i;
        Cliquer(ecran->rond[i], ecran->rond[i]->rect().center());
    }
    bool Marqueur(const QWidget* w) const {
        for (int i = 1; i <= NombreCantons; ++i)
            if (ecran->rond[i] == w) return true;
        return false;
    }

    // The canton asked, as the question panel shows it.
    int CantonDemande() const {
        int trouve = 0;
        for (int i = 1; i <= NombreCantons; ++i) {
            const DescriptionPays& p = DonneesPays[i];
            const QString texte = ecran->TexteAChercher->text();
            bool oui = false;
            switch (EtapeEnCours) {
            case Mode::Cantons:
                oui = texte == p.Nom;
                break;
            case Mode::Capitales:
                oui = texte == p.Capitale;
                break;
            case Mode::Drapeaux:
                oui = ecran->ImageRecherchée->Picture().toImage() ==
                      ecran->drapeau[i]->Picture().toImage();
                break;
            case Mode::Plaques:
                oui = texte == Plaques[i];
                break;
            default:
                break;
            }
            if (oui) {
                EXPECT_EQ(trouve, 0) << "two cantons match the question";
                trouve = i;
            }
        }
        return trouve;
    }
    QString Chiffres() const {
        QString s = ecran->Digit[0]->text();
        for (int i = 6; i >= 1; --i) s += ecran->Digit[i]->text();
        return s;
    }
    QString Restants() const {
        return ecran->Reste[3]->text() + ecran->Reste[2]->text() + ecran->Reste[1]->text();
    }
    // A canton in play, not found, other than the one asked.
    int Autre() const {
        for (int i = NombreCantons; i >= 1; --i)
            if (i != PaysCherche && !DonneesPays[i].Trouve) return i;
        return 0;
    }

    std::unique_ptr<EcranPrincipal> ecran;
    QString dossier;
};

} // namespace TestPartie
