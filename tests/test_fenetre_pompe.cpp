/*
 * Checks the canton sheet window: where it stands beside the canton's outline, how its flag,
 * labels and text box are laid out, which language and file it reads, and what closing it does to
 * the map marker. Most tests open a main window on a simulated screen, then hand a checking
 * function to Afficher, which sets the global RegionFiche, lets AffichageFiche show the sheet and
 * closes it again. The checks run while the sheet is open; what it leaves behind is compared
 * afterwards. FenetreLeft and its kin work in twips, Left, Width and ScaleWidth in pixels, at 15
 * twips a pixel.
 */
#include "engine/Affichage.h"
#include "engine/Communs.h"
#include "engine/Partie.h"
#include "engine/Reponses.h"
#include "engine/Textes.h"
#include "engine/title/Titre.h"
#include "platform/Aide.h"
#include "platform/Controles.h"
#include "platform/Son.h"
#include "tests/test_ecran_outils.h"
#include "tests/test_fichiers_info.h"
#include "tests/test_partie_ecran_outils.h"
#include "windows/Pompe.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>
#include <functional>
#include <set>

using namespace Plateforme;
using namespace TestFiches;

namespace {

// Rounds towards minus infinity, where a plain cast rounds towards zero: -18.5 gives -19 here and
// -18 with a cast. The difference matters once something is larger than the space it is centred
// in.
int Entier(double v) {
    return static_cast<int>(std::floor(v));
}

// The marker as it is drawn.
struct Dessin {
    // Held by value, so a Dessin taken earlier keeps its pixels when the marker is redrawn. The
    // defaulted comparison then covers pixels, place and visibility together.
    QImage image;
    QRect geometrie;
    bool visible;
    bool operator==(const Dessin&) const = default;
};

// Each test calls Ouvrir itself, since the size of the screen is part of what it checks. Marqueur
// and the position checks need the ecran this provides.
class FenetrePompe : public EcranTest {
  protected:
    void SetUp() override {
        EcranTest::SetUp();
        // Sounds are recorded and the list emptied, so the last entry of Joues belongs to the
        // running test.
        Son::Enregistrer(true);
        Son::OublierJoues();
        francais = dossier + QStringLiteral("/VORLIA.INF");
        allemand = dossier + QStringLiteral("/VORLENZ.INF");
    }
    // Shows the sheet of canton r and hands the window to `regarder`, which
    // must not close it; then closes it with OK, or with the close box.
    void Afficher(std::int16_t r, const std::function<void(QWidget*)>& regarder,
                  bool caseFermeture = false) {
        // AffichageFiche takes no argument: the canton comes from this global. The answer has to
        // be queued before the call, because the window is both inspected and closed while that
        // call is still running.
        RegionFiche = r;
        Repondeur rep;
        rep.Etape([&](QWidget* d) {
            ASSERT_EQ(d->objectName(), QStringLiteral("Pompe"));
            regarder(d);
            if (caseFermeture)
                EXPECT_TRUE(TestPartie::FermetureSysteme(d));
            else
                Controle<QPushButton>(d, "BTNOK")->click();
        });
        AffichageFiche();
        rep.Verifier();
    }
    // Cantons count from 1, and the same number indexes rond, inv, drapeau and DonneesPays without
    // any shift.
    Dessin Marqueur(int r) const {
        return {ecran->rond[r]->Picture().toImage(), ecran->rond[r]->geometry(),
                Visible(ecran->rond[r])};
    }
    QString francais;
    QString allemand;
};

} // namespace

// The rules compare the outline's position on the screen: the main window's
// client area may stand anywhere on it.
TEST_F(FenetrePompe, LesTroisPlacementsHorizontaux) {
    // Collects the placement cases met over the three screens; one screen alone need not produce
    // them all.
    std::set<int> vus;
    for (const EcranFixe& e :
         {EcranDeTest(1280, 1024, 994), EcranDeTest(800, 600, 570), EcranDeTest(640, 480, 450)}) {
        // The former main window goes before the next screen is simulated, so that the new one is
        // built and centred for the new size.
        ecran.reset();
        Ouvrir(e);
        ASSERT_EQ(LargeurEcran, e.Largeur);
        // Where the window centres itself, then at the screen's left edge.
        for (const bool aGauche : {false, true}) {
            if (aGauche) SetFenetreLeft(ecran.get(), 0);
            const int origine = ecran->Interieur->mapToGlobal(QPoint(0, 0)).x();
            if (!aGauche && e.Largeur == 1280) {
                // Guards the test itself: with an origin near 0, a placement that forgot to add
                // the window's position would still pass.
                ASSERT_GT(origine, 100);
            }
            for (std::int16_t r = 1; r <= NombreCantons; ++r)
                Afficher(r, [&](QWidget* d) {
                    // The outline's left edge in screen pixels: the client area's origin, plus the
                    // map's offset in it, plus the outline's offset in the map.
                    const int a = origine + Left(ecran->Carte) + Left(ecran->inv[r]);
                    const int w = Width(ecran->inv[r]);
                    const int W = ScaleWidth(d);
                    EXPECT_EQ(W, 383);
                    // The fallback when neither side has room: 10 pixels from the screen's left
                    // edge, even if that covers the outline.
                    int attendu = 10;
                    int cas = 3;
                    // The right side is tried first, then the left, both with a 10 pixel gap and
                    // strict limits. With W = 383 on a 1280 screen, a = 500 and w = 100 give 993 <
                    // 1280, so the sheet stands at 610. With a = 900 the sum is 1393, so the left
                    // side is used: 900 - 10 - 383 = 507. On a 640 screen a = 200 fails both ways
                    // and gives 10.
                    if (a + 10 + w + W < e.Largeur) {
                        attendu = a + 10 + w;
                        cas = 1;
                    } else if (a - 10 - W > 0) {
                        attendu = a - 10 - W;
                        cas = 2;
                    }
                    vus.insert(cas);
                    EXPECT_EQ(FenetreLeft(d), attendu * 15)
                        << e.Largeur << " at " << origine << " canton " << r;
                });
        }
    }
    // Without this the loop could pass while one of the branches was never reached.
    EXPECT_EQ(vus, (std::set<int>{1, 2, 3}));
}

// With the main window away from the screen's left edge (where it centres
// itself, then against the right edge), a sheet that fits beside its outline
// leaves the outline in sight.
TEST_F(FenetrePompe, LeContourResteVisibleLoinDuBordGauche) {
    Ouvrir(EcranDeTest(1280, 1024, 994));
    int aDroite = 0, aGauche = 0;
    // For a window 931 pixels wide on this screen, 1280 - 931 = 349 is the position against the
    // right edge, and half of it, rounded down, is the centred one, 174.
    for (const int x : {174, 1280 - 931}) {
        SetFenetreLeft(ecran.get(), x * 15);
        ASSERT_GE(ecran->Interieur->mapToGlobal(QPoint(0, 0)).x(), x);
        for (std::int16_t r = 1; r <= NombreCantons; ++r)
            Afficher(r, [&](QWidget* d) {
                // QRect::right() is the last pixel inside the rectangle, while droite below is the
                // first pixel after the sheet. Both strict comparisons therefore mean that no
                // column is shared.
                const QRect contour(ecran->inv[r]->mapToGlobal(QPoint(0, 0)),
                                    ecran->inv[r]->size());
                const int gauche = FenetreLeft(d) / 15;
                const int droite = gauche + ScaleWidth(d);
                if (gauche > contour.right()) ++aDroite;
                if (droite < contour.left()) ++aGauche;
                EXPECT_TRUE(gauche > contour.right() || droite < contour.left())
                    << "window at " << x << ", canton " << r << ": " << gauche << "-" << droite
                    << " over " << contour.left() << "-" << contour.right();
            });
    }
    // Both sides must have been used, otherwise the test would say nothing about one of them.
    EXPECT_GT(aDroite, 0);
    EXPECT_GT(aGauche, 0);
}

TEST_F(FenetrePompe, CentreeDansLaHauteurDeLaZoneDeTravail) {
    Ouvrir(EcranDeTest(1280, 1024, 994));
    ASSERT_EQ(BasZoneTravail, 994);
    Afficher(5, [](QWidget* d) {
        EXPECT_EQ(ScaleHeight(d), 493);
        // Centred on the bottom of the work area, 994, and not on the screen height of 1024: 501 /
        // 2 = 250.5 is rounded down to 250, which makes 3750 twips.
        EXPECT_EQ(FenetreTop(d), Entier((994 - 493) / 2.0) * 15);
        EXPECT_EQ(Top(Controle<QPushButton>(d, "BTNOK")), 464);
        EXPECT_EQ(d->windowTitle(), Textes[114]);
        EXPECT_EQ(Aide::Contexte(d), 160);
    });
}

TEST_F(FenetrePompe, UneZoneDeTravailBasseCoupeLaFenetre) {
    // 493 is the full height and just fits, 492 is the first value that cuts the sheet, and 400
    // cuts it clearly.
    for (int bas : {493, 492, 400}) {
        SCOPED_TRACE(bas);
        ecran.reset();
        Ouvrir(EcranDeTest(1024, 768, bas));
        ASSERT_EQ(BasZoneTravail, bas);
        Afficher(12, [bas](QWidget* d) {
            auto* ok = Controle<QPushButton>(d, "BTNOK");
            auto* texte = Controle<QPlainTextEdit>(d, "TXTInfos");
            if (bas >= 493) {
                EXPECT_EQ(ScaleHeight(d), 493);
                EXPECT_EQ(Top(ok), 464);
            } else {
                EXPECT_EQ(FenetreHeight(d), bas * 15);
                // In a cut sheet the button keeps 15 pixels below it, and the text box gives up
                // the missing height, as it still ends 5 pixels above the button.
                EXPECT_EQ(Top(ok), ScaleHeight(d) - 15 - Height(ok));
            }
            EXPECT_EQ(Top(texte) + Height(texte), Top(ok) - 5);
            EXPECT_EQ(FenetreTop(d), Entier((bas - ScaleHeight(d)) / 2.0) * 15);
        });
    }
}

TEST_F(FenetrePompe, LeDrapeauCentreEtLesLignesCinqPixelsDessous) {
    Ouvrir(EcranDeTest(1280, 1024, 994));
    // Flags of other sizes, odd and wider than the window, in place of the
    // decoded ones.
    ecran->ChargementImages();
    // Set after ChargementImages, so that loading cannot put the decoded flags back over them. In
    // a sheet 383 pixels wide the first stands at (383 - 37) / 2 = 173, and the second at -18.5
    // rounded down, -19, running over both edges.
    ecran->drapeau[3]->SetPicture(QPixmap(37, 21));
    ecran->drapeau[4]->SetPicture(QPixmap(420, 90));
    std::set<std::pair<int, int>> tailles;
    for (std::int16_t r = 1; r <= NombreCantons; ++r)
        Afficher(r, [&](QWidget* d) {
            auto* drapeau = Controle<Image>(d, "IMGDrapeau");
            auto* capitale = Controle<QLabel>(d, "LBLCapitale");
            auto* texte = Controle<QPlainTextEdit>(d, "TXTInfos");
            EXPECT_EQ(drapeau->Picture().toImage(), ecran->drapeau[r]->Picture().toImage()) << r;
            EXPECT_EQ(drapeau->size(), ecran->drapeau[r]->Picture().size()) << r;
            tailles.insert({drapeau->width(), drapeau->height()});
            EXPECT_EQ(Left(drapeau), Entier((FenetreWidth(d) / 15.0 - Width(drapeau)) / 2)) << r;
            EXPECT_EQ(Top(drapeau), 32);
            // Everything below the flag follows its height: one of 90 pixels puts the capital at
            // 32 + 90 + 5 = 127.
            EXPECT_EQ(Top(capitale), Top(drapeau) + Height(drapeau) + 5) << r;
            EXPECT_EQ(Top(texte), Top(capitale) + Height(capitale) + 5) << r;
            EXPECT_EQ(capitale->text(),
                      Textes[115] + QStringLiteral(" : ") + DonneesPays[r].Capitale);
            EXPECT_TRUE(Visible(ecran->rond[r])) << r;
        });
    // The two replaced flags and at least one decoded size: the image box must be resized for each
    // canton rather than keep one size.
    EXPECT_GE(tailles.size(), 3u);
}

TEST_F(FenetrePompe, LaLigneDuNomDansLesDeuxLangues) {
    Ouvrir(EcranDeTest(1280, 1024, 994));
    const QString plaque = Plaques[7];
    const QString francaisNom = DonneesPays[7].Nom;
    Afficher(7, [&](QWidget* d) {
        EXPECT_EQ(Controle<QLabel>(d, "LBLPays")->text(),
                  francaisNom + QStringLiteral(" (") + plaque + u')');
    });
    // Langue comes first, because the two loaders fill the texts and names for the language it
    // holds.
    Langue = 2;
    ChargementTextes();
    ChargementPays();
    // A name spelt alike in both languages could not show that the second sheet uses the reloaded
    // data.
    ASSERT_NE(DonneesPays[7].Nom, francaisNom);
    EXPECT_EQ(Plaques[7], plaque);
    Afficher(7, [&](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), Textes[114]);
        EXPECT_EQ(Controle<QLabel>(d, "LBLPays")->text(),
                  DonneesPays[7].Nom + QStringLiteral(" (") + plaque + u')');
        EXPECT_EQ(Controle<QLabel>(d, "LBLCapitale")->text(),
                  Textes[115] + QStringLiteral(" : ") + DonneesPays[7].Capitale);
    });
}

TEST_F(FenetrePompe, LeTexteDeLaFicheDeLaLangueCourante) {
    Ouvrir(EcranDeTest(1280, 1024, 994));
    // Two filler records come first, so the text under test is the third record, the one canton 3
    // reads.
    TestPartie::Ecrire(francais, FichierFiches(2) + Fiche("Nom", "Ligne 1\r\nLigne 2"));
    TestPartie::Ecrire(allemand, FichierFiches(2) + Fiche("Name", "Zeile"));
    Afficher(3, [](QWidget* d) {
        auto* texte = Controle<QPlainTextEdit>(d, "TXTInfos");
        // The file's CR LF pair comes back as a single line break.
        EXPECT_EQ(texte->toPlainText(), QStringLiteral("Ligne 1\nLigne 2"));
        EXPECT_TRUE(texte->isReadOnly());
    });
    Langue = 2;
    ChargementTextes();
    Afficher(3, [](QWidget* d) {
        EXPECT_EQ(Controle<QPlainTextEdit>(d, "TXTInfos")->toPlainText(), QStringLiteral("Zeile"));
    });
}

TEST_F(FenetrePompe, UneFicheIlisibleMontreUnTexteVide) {
    Ouvrir(EcranDeTest(1280, 1024, 994));
    // Three records: a good one, one whose length field claims more than the 648 bytes that follow
    // it, and one cut off after 7 bytes. Canton 26 then asks for a record past the end.
    const QByteArray forge = Fiche("a", "b") + QByteArray("\xFF\x7F", 2) + QByteArray(648, 'x') +
                             Fiche("c", "dddd").left(7);
    struct Cas {
        const char* nom;
        QString chemin;
        std::int16_t fiche;
    };
    TestPartie::Ecrire(francais, forge);
    for (const Cas& c : {Cas{"longueur hors de l'enregistrement", francais, 2},
                         Cas{"fiche coupée", francais, 3}, Cas{"au-delà de la fin", francais, 26},
                         Cas{"fichier absent", dossier + QStringLiteral("/absent.INF"), 1},
                         Cas{"un dossier", dossier, 1}}) {
        // Index 1 is the French file, the language in use here. The last two cases replace the
        // path itself, by a missing file and by a folder.
        CheminFichierInfo[1] = c.chemin;
        Afficher(c.fiche, [&](QWidget* d) {
            EXPECT_EQ(Controle<QPlainTextEdit>(d, "TXTInfos")->toPlainText(), QString()) << c.nom;
            // An unreadable text must not stop the rest of the sheet from being filled in.
            EXPECT_EQ(Controle<QLabel>(d, "LBLPays")->text().left(DonneesPays[c.fiche].Nom.size()),
                      DonneesPays[c.fiche].Nom);
        });
    }
    // Reading must leave even a damaged file as it was, byte for byte.
    EXPECT_EQ(TestPartie::Lire(francais), forge);
}

// Escape is neither: the sheet stays open on the target marker.
TEST_F(FenetrePompe, LaCaseDeFermetureRedessineLeRepereCommeOK) {
    Ouvrir(EcranDeTest(1280, 1024, 994));
    EtapeEnCours = Mode::Revision;
    Niveau = NiveauJeu::Facile;
    MiseEnPlaceEtape();
    RafraichissementCarte();
    const std::int16_t r = 9;
    // Taken before the target is drawn; it is the state that both ways of closing have to bring
    // back.
    const Dessin normal = Marqueur(r);
    std::vector<Dessin> apres;
    for (bool caseFermeture : {false, true}) {
        // Needed on each pass, since closing the sheet the time before has restored the normal
        // marker.
        AffichageRond(r, true, DonneesPays[r].CapitaleX, DonneesPays[r].CapitaleY);
        const Dessin cible = Marqueur(r);
        ASSERT_EQ(cible.image, ecran->Rondcible->Picture().toImage());
        Afficher(
            r,
            [&](QWidget* d) {
                EchapLaisseOuverte(d, {"BTNOK", "TXTInfos"});
                EXPECT_EQ(Marqueur(r), cible);
            },
            caseFermeture);
        apres.push_back(Marqueur(r));
    }
    EXPECT_EQ(apres[0], normal);
    EXPECT_EQ(apres[1], normal);
}

TEST_F(FenetrePompe, UnClicEnRevisionOuvreLaFicheSurLaCible) {
    Ouvrir(EcranDeTest(1280, 1024, 994));
    EtapeEnCours = Mode::Revision;
    Niveau = NiveauJeu::Facile;
    MiseEnPlaceEtape();
    RafraichissementCarte();
    const Dessin normal = Marqueur(14);
    Repondeur rep;
    rep.Etape([this](QWidget* d) {
        ASSERT_EQ(d->objectName(), QStringLiteral("Pompe"));
        EXPECT_EQ(RegionFiche, 14);
        EXPECT_EQ(ecran->rond[14]->Picture().toImage(), ecran->Rondcible->Picture().toImage());
        EXPECT_TRUE(TestPartie::FermetureSysteme(d));
    });
    // Goes through the click handling instead of Afficher, so RegionFiche, the target marker and
    // the sound must all come from the program itself.
    TraitementClicRegion(14, 0, 0);
    rep.Verifier();
    EXPECT_EQ(Plateforme::Son::Joues().back(), SonFiche);
    EXPECT_EQ(Marqueur(14), normal);
}

namespace {
// An empty subclass, so that these tests carry their own suite name while using the full game
// fixture.
class PompeEnJeu : public TestPartie::Jeu {};
} // namespace

// In learning mode a click on the territory of a canton already found
// opens its sheet and costs nothing.
TEST_F(PompeEnJeu, EnApprentissageUnCantonTrouveOuvreSaFiche) {
    TestPartie::Ecrire(dossier + QStringLiteral("/VORLIA.INF"),
                       FichierFiches(5) + Fiche("Six", "La fiche six"));
    Ouvrir();
    NouvellePartie("NiveauApprentissage", 6);
    Repondeur r;
    r.Boite(); // the learning tip after the first find
    ClicCapitale(6);
    r.Etape([](QWidget* d) {
        ASSERT_EQ(d->objectName(), QStringLiteral("Pompe"));
        EXPECT_EQ(d->findChild<QPlainTextEdit*>(QStringLiteral("TXTInfos"))->toPlainText(),
                  QStringLiteral("La fiche six"));
        d->findChild<QPushButton*>(QStringLiteral("BTNOK"))->click();
    });
    // Read after the find and before the second click, so any change in the figures could only
    // come from opening the sheet.
    const QString score = Chiffres();
    ClicTerritoire(6);
    r.Verifier();
    EXPECT_EQ(RegionFiche, 6);
    EXPECT_EQ(NombreErreurs, 0);
    EXPECT_EQ(Chiffres(), score);
    EXPECT_EQ(Plateforme::Son::Joues().back(), SonFiche);
}

// Every canton's name line and capital line is shown whole, in both
// languages, with the labels' own font.
TEST_F(FenetrePompe, LesLignesDeChaqueCantonTiennentDansLeursEtiquettes) {
    Ouvrir(EcranDeTest(1280, 1024, 994));
    for (std::int16_t langue : {std::int16_t{1}, std::int16_t{2}}) {
        Langue = langue;
        ChargementTextes();
        ChargementPays();
        for (std::int16_t r = 1; r <= NombreCantons; ++r)
            Afficher(r, [&](QWidget* d) {
                for (const char* nom : {"LBLPays", "LBLCapitale"}) {
                    auto* l = Controle<QLabel>(d, nom);
                    // Compares the text's width in the label's own font with the inner width,
                    // without margins or frame; an equal width still fits.
                    EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()),
                              l->contentsRect().width())
                        << nom << " of canton " << r << " in language " << langue << ": "
                        << l->text().toStdString();
                }
            });
    }
}
