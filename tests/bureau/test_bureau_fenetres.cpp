// The windows under a real window manager: the main window's client area
// keeps the layout's size with the frame around it, before and after a new
// game; each window asks for exactly its title-bar boxes, and a box that a
// window does not have does nothing; the splash is drawn before the start-up
// goes on and closes when the main window becomes active.

#include "tests/bureau/Bureau.h"

#include "engine/Communs.h"
#include "engine/EcranPrincipal.h"
#include "engine/Points.h"
#include "engine/Textes.h"
#include "engine/title/Titre.h"
#include "platform/Aide.h"
#include "platform/Boites.h"
#include "platform/Controles.h"
#include "platform/Ecran.h"
#include "platform/X11.h"
#include "storage/Registre.h"
#include "tests/Outils.h"
#include "windows/Palette.h"
#include "windows/Patience.h"
#include "windows/Pompe.h"
#include "windows/Stats.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <set>

using namespace Bureau;

namespace {

// Motif functions and decorations (the window manager's own numbers).
constexpr unsigned long Redimensionner = 2, Deplacer = 4, Reduire_ = 8, Fermer = 32;
constexpr unsigned long Bordure = 2, Poignees = 4, Titre = 8, Menu = 16, CaseReduire = 32;

QWidget* Patience() {
    for (QWidget* w : Plateforme::Fenetres())
        if (w->objectName() == QStringLiteral("Patience")) return w;
    return nullptr;
}

// Close requests the window system sent to a window.
class Fermetures : public QObject {
  public:
    explicit Fermetures(QWidget* w) : QObject(w) { w->installEventFilter(this); }
    int nombre = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Close && e->spontaneous()) ++nombre;
        return false;
    }
};

// Every request of ours carried out by the display, and its answers read.
void Synchroniser() {
    Plateforme::X11::Synchroniser();
    QApplication::processEvents();
}

class SousOpenbox : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!Plateforme::X11::GestionnaireFenetres())
            GTEST_SKIP() << "no window manager on this display";
        NouveauRegistre();
        CreationCleRegistre(CleProduit);
        QApplication::setQuitOnLastWindowClosed(false);
        Langue = 1;
        ChargementTextes();
        dossier = DossiersDeJeu(QStringLiteral("bureau"));
        EtapeEnCours = Mode::Repos;
        Niveau = NiveauJeu::Aucun;
        Apprentissage = false;
        PartieHorsClassement = false;
        SonActif = false;
        for (int i = 1; i <= NombreCantons; ++i) {
            DonneesPays[i].Trouve = false;
            DonneesPays[i].Exclu = false;
        }
        ASSERT_TRUE(ChargementPoints());
    }
    void TearDown() override {
        ecran.reset();
        FermeturePatience();
        QApplication::processEvents();
    }
    EcranPrincipal* Ouvrir() {
        ecran = std::make_unique<EcranPrincipal>();
        ecran->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(ecran.get(), 5000));
        EXPECT_TRUE(AttendreQue([this] { return Cadre(Id(ecran.get())).size() == 4; }));
        return ecran.get();
    }
    // The client area has the layout's size, the menu bar and the frame
    // come on top of it, and every frame of the game panel lies inside it.
    void VerifierTaille(const char* moment) {
        SCOPED_TRACE(moment);
        Synchroniser();
        EcranPrincipal* e = ecran.get();
        ASSERT_NE(HauteurFenetre, 0);
        ASSERT_NE(LargeurFenetre, 0);
        const QSize client(LargeurFenetre / 15, HauteurFenetre / 15);
        EXPECT_EQ(e->Interieur->size(), client);
        EXPECT_EQ(QSize(Plateforme::ScaleWidth(e), Plateforme::ScaleHeight(e)), client);
        EXPECT_EQ(e->size(), client + QSize(0, e->menuBar()->height()));
        EXPECT_EQ(GeometrieX(Id(e)).size(), e->size());
        const auto cadre = Cadre(Id(e));
        ASSERT_EQ(cadre.size(), 4u);
        EXPECT_GT(cadre[2], 0u) << "no title bar: is the window manager running?";
        EXPECT_EQ(e->minimumSize(), e->maximumSize());
        const QRect zone = e->Interieur->rect();
        std::vector<QWidget*> cadres = {e->Carte,          e->QueFaire,    e->ElémentRecherché,
                                        e->TexteAChercher, e->BoîteScore,  e->BoîteRestants,
                                        e->BoutonPasse,    e->BoutonGruge, e->BTN[1],
                                        e->BTN[2],         e->LBLParam[2]};
        for (QLineEdit* d : e->Digit) cadres.push_back(d);
        for (int k = 1; k <= 3; ++k) cadres.push_back(e->Reste[k]);
        if (Plateforme::Visible(e->BarreH)) cadres.push_back(e->BarreH);
        if (Plateforme::Visible(e->BarreV)) cadres.push_back(e->BarreV);
        for (QWidget* w : cadres) {
            EXPECT_TRUE(zone.contains(w->geometry()))
                << w->metaObject()->className() << " at " << w->geometry().x() << ","
                << w->geometry().y() << " " << w->width() << "x" << w->height();
        }
    }
    // The boxes a window asks for and what the window manager allows.
    static void VerifierCases(QWidget* w, unsigned long fonctions, unsigned long decorations) {
        Synchroniser();
        const auto motif = IndicationsMotif(Id(w));
        ASSERT_TRUE(motif.has_value()) << "no Motif hints";
        EXPECT_EQ(motif->Indications, 3u);
        EXPECT_EQ(motif->Fonctions, fonctions);
        EXPECT_EQ(motif->Decorations, decorations);
        const QStringList actions = ProprieteAtomes(Id(w), "_NET_WM_ALLOWED_ACTIONS");
        EXPECT_FALSE(actions.isEmpty());
        // A window fixed in size cannot be resized or maximised.
        if (!(fonctions & Redimensionner)) {
            for (const char* interdite : {"_NET_WM_ACTION_MAXIMIZE_HORZ",
                                          "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"})
                EXPECT_FALSE(actions.contains(QLatin1String(interdite))) << interdite;
        }
        if (fonctions & Fermer) {
            EXPECT_TRUE(actions.contains(QStringLiteral("_NET_WM_ACTION_CLOSE")));
        }
    }
    // Alt+F4 and the minimise request reach a window without those boxes:
    // it stays open and comes back.
    static void SansFermetureNiReduction(QWidget* w) {
        auto* fermetures = new Fermetures(w);
        ASSERT_TRUE(Activer(Id(w)));
        Touches(QStringLiteral("alt+F4"));
        EXPECT_TRUE(AttendreQue([&] { return fermetures->nombre > 0; }))
            << "the window manager sent no close request";
        Synchroniser();
        EXPECT_TRUE(w->isVisible());
        Reduire(Id(w));
        EXPECT_TRUE(AttendreQue([&] {
            return w->isVisible() && !w->isMinimized() &&
                   !ProprieteAtomes(Id(w), "_NET_WM_STATE")
                        .contains(QStringLiteral("_NET_WM_STATE_HIDDEN"));
        })) << "a window without a minimise box stayed minimised";
        delete fermetures;
    }
    // A new game answered through its dialog, then running as after a first
    // click.
    void Partie() {
        Repondeur r(15000);
        r.Etape([](QWidget* d) {
            d->findChild<QLineEdit*>(QStringLiteral("BoîteNomJoueur"))
                ->setText(QStringLiteral("Testeur"));
            d->findChild<QPushButton*>(QStringLiteral("BoutonSortie"))->click();
        });
        ecran->FichierNouveau->trigger();
        r.Verifier();
        ASSERT_EQ(EtapeEnCours, Mode::Cantons);
        AucuneReponse = false;
    }
    std::unique_ptr<EcranPrincipal> ecran;
    QString dossier;
};

// The help window, when one is open.
QWidget* FenetreAide() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("Aide") && w->isVisible()) return w;
    return nullptr;
}

// F1 pressed in a window, as the player presses it.
QWidget* F1(QWidget* fenetre) {
    Plateforme::Aide::Installer();
    EXPECT_TRUE(Activer(Id(fenetre)));
    Touches(QStringLiteral("F1"));
    EXPECT_TRUE(AttendreQue([] { return FenetreAide() != nullptr; })) << "F1 opened no help";
    QWidget* aide = FenetreAide();
    if (aide) {
        EXPECT_TRUE(AttendreQue([aide] { return Cadre(Id(aide)).size() == 4; }));
    }
    return aide;
}

TEST_F(SousOpenbox, LaFenetrePrincipaleGardeSaTailleAvantEtApresUneNouvellePartie) {
    EcranPrincipal* e = Ouvrir();
    VerifierTaille("at start");
    {
        Repondeur r;
        r.Etape([](QWidget* d) {
            d->findChild<QPushButton*>(QStringLiteral("BoutonAnnuler"))->click();
        });
        e->FichierNouveau->trigger();
    }
    VerifierTaille("after a cancelled new game");
    {
        Repondeur r;
        r.Etape([](QWidget* d) {
            d->findChild<QLineEdit*>(QStringLiteral("BoîteNomJoueur"))
                ->setText(QStringLiteral("Testeur"));
            d->findChild<QPushButton*>(QStringLiteral("BoutonSortie"))->click();
        });
        e->FichierNouveau->trigger();
    }
    ASSERT_EQ(EtapeEnCours, Mode::Cantons);
    VerifierTaille("in a game");
    EXPECT_TRUE(Plateforme::Visible(e->BoîteScore));
    EXPECT_TRUE(Plateforme::Visible(e->Digit[1]));
    AucuneReponse = true;
}

TEST_F(SousOpenbox, LaFenetrePrincipaleSeReduitEtSeFermeMaisNeSAgranditPas) {
    EcranPrincipal* e = Ouvrir();
    VerifierCases(e, Deplacer | Reduire_ | Fermer, Bordure | Titre | Menu | CaseReduire);
    // Asked to maximise (through the window manager), it keeps its size.
    const QSize taille = e->size();
    e->showMaximized();
    Synchroniser();
    EXPECT_TRUE(AttendreQue([&] { return GeometrieX(Id(e)).size() == taille; }));
    EXPECT_EQ(e->size(), taille);
}

TEST_F(SousOpenbox, LeDialogueDeNouvellePartieNAAucuneCase) {
    EcranPrincipal* e = Ouvrir();
    Repondeur r(15000);
    r.Etape([](QWidget* d) {
        EXPECT_EQ(d->objectName(), QStringLiteral("NouvellePartie"));
        VerifierCases(d, Deplacer, Bordure | Titre);
        SansFermetureNiReduction(d);
        d->findChild<QPushButton*>(QStringLiteral("BoutonAnnuler"))->click();
    });
    e->FichierNouveau->trigger();
}

TEST_F(SousOpenbox, LesMeilleursScoresNOntAucuneCase) {
    EcranPrincipal* e = Ouvrir();
    Repondeur r(15000);
    r.Boite(); // no level chosen yet: the easy level is shown
    r.Etape([](QWidget* d) {
        EXPECT_EQ(d->objectName(), QStringLiteral("AffichageScores"));
        VerifierCases(d, Deplacer, Bordure | Titre);
        SansFermetureNiReduction(d);
        d->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    });
    e->ScoreEnCours->trigger();
}

TEST_F(SousOpenbox, UneBoiteDeMessageNAQueSaCaseDeFermeture) {
    EcranPrincipal* e = Ouvrir();
    Repondeur r(15000);
    r.Etape([](QWidget* b) {
        VerifierCases(b, Deplacer | Fermer, Bordure | Titre | Menu);
        // Its close box answers as Escape does: No.
        ASSERT_TRUE(Activer(Id(b)));
        Touches(QStringLiteral("alt+F4"));
    });
    QApplication::setActiveWindow(e);
    EXPECT_EQ(Plateforme::MsgBox(QStringLiteral("Abandonner ?"), Plateforme::Icone::Question,
                                 QStringLiteral("Partie en cours..."), Plateforme::Boutons::OuiNon),
              Plateforme::Reponse::Non);
}

// A box whose text is taller than the work area stays on it, frame and OK
// button included, its text scrolling.
TEST_F(SousOpenbox, UneBoiteTropHauteTientDansLaZoneDeTravail) {
    EcranPrincipal* e = Ouvrir();
    QStringList lignes;
    for (int k = 1; k <= 400; ++k) lignes << QStringLiteral("Titre %1 : version 1.00").arg(k);
    Repondeur r(15000);
    r.Etape([](QWidget* b) {
        EXPECT_TRUE(AttendreQue([b] { return Cadre(Id(b)).size() == 4; }));
        const auto cadre = Cadre(Id(b));
        ASSERT_EQ(cadre.size(), 4u);
        const QRect dedans = GeometrieX(Id(b));
        const QRect dehors =
            dedans.adjusted(-int(cadre[0]), -int(cadre[2]), int(cadre[1]), int(cadre[3]));
        const Plateforme::Rectangle z = Plateforme::ZoneTravailEcran();
        const QRect zone(z.Left, z.Top, z.Right - z.Left, z.Bottom - z.Top);
        EXPECT_TRUE(zone.contains(dehors))
            << dehors.top() << ' ' << dehors.bottom() << " in " << zone.bottom();
        auto* ok = qobject_cast<QMessageBox*>(b)->button(QMessageBox::Ok);
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(
            dedans.contains(QRect(ok->mapTo(b, QPoint(0, 0)) + dedans.topLeft(), ok->size())));
        ok->click();
    });
    QApplication::setActiveWindow(e);
    Plateforme::MsgBox(lignes.join(u'\n'), Plateforme::Icone::Information, QStringLiteral("Liste"));
    r.Verifier();
}

// The folder dialog's close box (Alt+F4 here) closes it and stores nothing.
TEST_F(SousOpenbox, LeDialogueDesDossiersSeFermeParSaCase) {
    EcranPrincipal* e = Ouvrir();
    const QString avant = ValeurRegistre(CleProduit, QStringLiteral("répertoire information"));
    Repondeur r(15000);
    r.Etape([](QWidget* d) {
        EXPECT_EQ(d->objectName(), QStringLiteral("ParamétrageRépertoires"));
        VerifierCases(d, Deplacer | Fermer, Bordure | Titre | Menu);
        ASSERT_TRUE(Activer(Id(d)));
        Touches(QStringLiteral("alt+F4"));
        EXPECT_TRUE(AttendreQue([d] { return !d->isVisible(); })) << "the close box did nothing";
    });
    e->MenuInf->trigger();
    r.Verifier();
    EXPECT_EQ(ValeurRegistre(CleProduit, QStringLiteral("répertoire information")), avant);
}

// The folder dialog's close box, clicked on the frame, and Alt+F4 close it
// and store nothing, idle and during a game, with the help opened from it
// by F1 or without; the help stays open after the dialog.
TEST_F(SousOpenbox, LeDialogueDesDossiersSeFermeParSaCaseEtAltF4) {
    EcranPrincipal* e = Ouvrir();
    const QString avant = ValeurRegistre(CleProduit, QStringLiteral("répertoire information"));
    for (const bool enJeu : {false, true}) {
        if (enJeu) Partie();
        for (const bool parLaCase : {true, false})
            for (const bool avecAide : {false, true}) {
                SCOPED_TRACE(testing::Message() << (enJeu ? "in a game, " : "idle, ")
                                                << (parLaCase ? "close box" : "Alt+F4")
                                                << (avecAide ? ", help open" : ""));
                Repondeur r(15000);
                r.Etape([&](QWidget* d) {
                    ASSERT_EQ(d->objectName(), QStringLiteral("ParamétrageRépertoires"));
                    ASSERT_TRUE(AttendreQue([d] { return Cadre(Id(d)).size() == 4; }));
                    if (avecAide) {
                        ASSERT_NE(F1(d), nullptr);
                        EXPECT_EQ(Plateforme::Aide::SujetAffiche(), 180);
                    }
                    // The box takes a click whichever window is active;
                    // the keys go to the active one.
                    if (parLaCase) {
                        CliquerCaseFermeture(Id(d));
                    } else {
                        ASSERT_TRUE(Activer(Id(d)));
                        Touches(QStringLiteral("alt+F4"));
                    }
                    EXPECT_TRUE(AttendreQue([d] { return !d->isVisible(); }))
                        << "the dialog stayed open";
                });
                e->MenuInf->trigger();
                r.Verifier();
                EXPECT_EQ(ValeurRegistre(CleProduit, QStringLiteral("répertoire information")),
                          avant);
                if (enJeu) {
                    EXPECT_EQ(EtapeEnCours, Mode::Cantons);
                    EXPECT_FALSE(AucuneReponse);
                }
                if (avecAide) {
                    QWidget* aide = FenetreAide();
                    ASSERT_NE(aide, nullptr) << "the help closed with the dialog";
                    aide->close();
                }
            }
    }
    AucuneReponse = true;
}

// The help opened by F1 in the folder dialog takes the player's clicks and
// closes by its own box while the dialog waits, and outlives the dialog.
TEST_F(SousOpenbox, LAideDuDialogueDesDossiersVitSansLui) {
    EcranPrincipal* e = Ouvrir();
    Repondeur r(15000);
    r.Etape([](QWidget* d) {
        ASSERT_TRUE(AttendreQue([d] { return Cadre(Id(d)).size() == 4; }));
        QWidget* aide = F1(d);
        ASSERT_NE(aide, nullptr);
        EXPECT_EQ(Plateforme::Aide::SujetAffiche(), 180);
        EXPECT_EQ(aide->parentWidget(), nullptr);
        // Another topic chosen in its list, and its text scrolled.
        auto* sujets = aide->findChild<QListWidget*>();
        auto* texte = aide->findChild<QTextBrowser*>();
        ASSERT_NE(sujets, nullptr);
        ASSERT_NE(texte, nullptr);
        aide->resize(aide->width(), 160);
        Synchroniser();
        ASSERT_TRUE(AttendreQue([texte] { return texte->verticalScrollBar()->maximum() > 0; }));
        const QRect premier = sujets->visualItemRect(sujets->item(0));
        Cliquer(sujets->viewport()->mapToGlobal(premier.center()));
        EXPECT_TRUE(AttendreQue([] { return Plateforme::Aide::SujetAffiche() != 180; }))
            << "the help took no click while the dialog waited";
        ASSERT_TRUE(AttendreQue([texte] { return texte->verticalScrollBar()->maximum() > 0; }));
        Cliquer(texte->viewport()->mapToGlobal(texte->viewport()->rect().center()), 5);
        EXPECT_TRUE(AttendreQue([texte] { return texte->verticalScrollBar()->value() > 0; }))
            << "the help did not scroll while the dialog waited";
        // Closed by its own box, the dialog staying open.
        const QPointer<QWidget> garde(aide);
        CliquerCaseFermeture(Id(aide));
        EXPECT_TRUE(AttendreQue([&garde] { return !garde || !garde->isVisible(); }))
            << "the help's close box did nothing";
        Synchroniser();
        EXPECT_TRUE(d->isVisible());
        // Opened again, then the dialog closed beneath it.
        aide = F1(d);
        ASSERT_NE(aide, nullptr);
        d->findChild<QPushButton*>(QStringLiteral("BoutonOK"))->click();
    });
    e->MenuInf->trigger();
    r.Verifier();
    Synchroniser();
    QWidget* aide = FenetreAide();
    ASSERT_NE(aide, nullptr) << "the help closed with the dialog";
    EXPECT_EQ(Plateforme::Aide::SujetAffiche(), 180);
    const QPointer<QWidget> garde(aide);
    ASSERT_TRUE(Activer(Id(aide)));
    Touches(QStringLiteral("alt+F4"));
    EXPECT_TRUE(AttendreQue([&garde] { return !garde || !garde->isVisible(); }));
}

// In revision, a real click on a canton opens its sheet beside the canton's
// outline on the screen, the main window standing away from the screen's
// left edge.
TEST_F(SousOpenbox, LaFicheSOuvreACoteDuContourDeSonCanton) {
    EcranPrincipal* e = Ouvrir();
    Synchroniser();
    ASSERT_GT(GeometrieX(Id(e)).x(), 100);
    {
        Repondeur r(15000);
        r.Boite();
        e->MenuRévision->trigger();
        r.Verifier();
    }
    ASSERT_EQ(EtapeEnCours, Mode::Revision);
    Synchroniser();
    QWidget* carte = e->Carte->Interieur();
    int vues = 0;
    for (std::int16_t i : {3, 7, 12, 18, 21, 25}) {
        SCOPED_TRACE(i);
        // A point of the canton's territory with no marker over it.
        std::optional<QPoint> point;
        const DescriptionPays& p = DonneesPays[i];
        for (int rayon = 6; rayon < 40 && !point; ++rayon)
            for (int dy = -rayon; dy <= rayon && !point; ++dy)
                for (int dx = -rayon; dx <= rayon && !point; ++dx) {
                    const QPoint q(p.CapitaleX + 3 + dx, p.CapitaleY + 4 + dy);
                    if (CantonSousPoint(static_cast<std::int16_t>(q.x() + 2),
                                        static_cast<std::int16_t>(q.y() + 2)) != i)
                        continue;
                    QWidget* w = carte->childAt(q);
                    bool marqueur = false;
                    for (int k = 1; k <= NombreCantons; ++k) marqueur |= w == e->rond[k];
                    if (w && !marqueur) point = q;
                }
        ASSERT_TRUE(point.has_value());
        const QRect contour(e->inv[i]->mapToGlobal(QPoint(0, 0)), e->inv[i]->size());
        bool vue = false;
        Repondeur r(15000);
        r.Etape([&](QWidget* d) {
            vue = true;
            ASSERT_EQ(d->objectName(), QStringLiteral("Pompe"));
            ASSERT_TRUE(AttendreQue([d] { return Cadre(Id(d)).size() == 4; }));
            Synchroniser();
            const QRect g = GeometrieX(Id(d));
            const auto c = Cadre(Id(d));
            const QRect cadre = g.adjusted(-static_cast<int>(c[0]), -static_cast<int>(c[2]),
                                           static_cast<int>(c[1]), static_cast<int>(c[3]));
            EXPECT_FALSE(cadre.intersects(contour))
                << "sheet at " << cadre.left() << "-" << cadre.right() << ", outline at "
                << contour.left() << "-" << contour.right();
            d->findChild<QPushButton*>(QStringLiteral("BTNOK"))->click();
        });
        Cliquer(carte->mapToGlobal(*point));
        EXPECT_TRUE(AttendreQue([&vue] { return vue; }, 10000)) << "no sheet opened";
        r.Verifier();
        vues += vue ? 1 : 0;
    }
    EXPECT_EQ(vues, 6);
}

// The sheet editor can be resized but has no box: it closes only with its
// own button and is not maximised.
TEST_F(SousOpenbox, LEditeurDeFichesNAAucuneCase) {
    EcranPrincipal* e = Ouvrir();
    Repondeur r(15000);
    r.Etape([](QWidget* d) {
        EXPECT_EQ(d->objectName(), QStringLiteral("Edition"));
        VerifierCases(d, Deplacer | Redimensionner, Bordure | Poignees | Titre);
        SansFermetureNiReduction(d);
        const QSize taille = d->size();
        d->showMaximized();
        EXPECT_TRUE(AttendreQue([&] { return !d->isMaximized() && d->size() == taille; }))
            << "maximised";
        d->findChild<QPushButton*>(QStringLiteral("BTNQuit"))->click();
    });
    e->MenuFerlimo->trigger();
}

// The sheet editor opened and quit, from idle and from revision, leaves the
// main window's client area as the layout made it.
TEST_F(SousOpenbox, LEditeurDeFichesNAgranditPasLaFenetrePrincipale) {
    EcranPrincipal* e = Ouvrir();
    Synchroniser();
    const QSize client = e->Interieur->size();
    const QSize fenetre = GeometrieX(Id(e)).size();
    auto allerRetour = [e] {
        Repondeur r(15000);
        r.Etape([](QWidget* d) {
            ASSERT_EQ(d->objectName(), QStringLiteral("Edition"));
            d->findChild<QPushButton*>(QStringLiteral("BTNQuit"))->click();
        });
        e->MenuFerlimo->trigger();
        r.Verifier();
        Synchroniser();
    };
    for (int k = 1; k <= 3; ++k) {
        allerRetour();
        EXPECT_EQ(e->Interieur->size(), client) << "idle, round trip " << k;
        EXPECT_EQ(GeometrieX(Id(e)).size(), fenetre) << "idle, round trip " << k;
    }
    {
        Repondeur r(15000);
        r.Boite();
        e->MenuRévision->trigger();
        r.Verifier();
    }
    ASSERT_EQ(EtapeEnCours, Mode::Revision);
    for (int k = 1; k <= 3; ++k) {
        allerRetour();
        EXPECT_EQ(EtapeEnCours, Mode::Repos);
        EXPECT_EQ(e->Interieur->size(), client) << "from revision, round trip " << k;
        EXPECT_EQ(GeometrieX(Id(e)).size(), fenetre) << "from revision, round trip " << k;
        VerifierTaille("after the editor");
        Repondeur r(15000);
        r.Boite();
        e->MenuRévision->trigger();
        r.Verifier();
    }
}

// The sheet window: a tool window whose close box closes it like its OK
// button.
TEST_F(SousOpenbox, LaFicheSeFermeParSaCase) {
    Ouvrir();
    RegionFiche = 5;
    bool vue = false;
    Repondeur r(15000);
    r.Etape([&vue](QWidget* d) {
        vue = true;
        EXPECT_EQ(d->objectName(), QStringLiteral("Pompe"));
        VerifierCases(d, Deplacer | Fermer, Bordure | Titre | Menu);
        ASSERT_TRUE(Activer(Id(d)));
        Touches(QStringLiteral("alt+F4"));
        EXPECT_TRUE(AttendreQue([d] { return !d->isVisible(); })) << "the close box did nothing";
    });
    AffichageFiche();
    EXPECT_TRUE(vue);
}

// The statistics window has a title and no box: only its own button closes
// it.
TEST_F(SousOpenbox, LesStatistiquesNOntAucuneCase) {
    Ouvrir();
    Repondeur r(15000);
    r.Etape([](QWidget* d) {
        EXPECT_EQ(d->objectName(), QStringLiteral("Stats"));
        VerifierCases(d, Deplacer, Bordure | Titre);
        EXPECT_EQ(GeometrieX(Id(d)).size(), QSize(550, 475));
        SansFermetureNiReduction(d);
        d->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    });
    AffichageStatistiques();
    r.Verifier();
}

// The colour window has no title bar at all; Alt+F4 does not close it.
TEST_F(SousOpenbox, LaPaletteNAPasDeBarreDeTitre) {
    Ouvrir();
    Repondeur r(15000);
    r.Etape([](QWidget* d) {
        EXPECT_EQ(d->objectName(), QStringLiteral("Palette"));
        Synchroniser();
        const auto motif = IndicationsMotif(Id(d));
        ASSERT_TRUE(motif.has_value()) << "no Motif hints";
        EXPECT_EQ(motif->Decorations, 0u);
        EXPECT_EQ(GeometrieX(Id(d)).size(), QSize(132, 99));
        for (unsigned long bord : Cadre(Id(d))) EXPECT_EQ(bord, 0u);
        auto* fermetures = new Fermetures(d);
        ASSERT_TRUE(Activer(Id(d)));
        Touches(QStringLiteral("alt+F4"));
        AttendreQue([&] { return fermetures->nombre > 0; });
        Synchroniser();
        EXPECT_TRUE(d->isVisible());
        delete fermetures;
        QTest::mouseClick(d->findChild<QWidget*>(QStringLiteral("BoutonFermeture")),
                          Qt::LeftButton);
    });
    CibleCouleur = CouleurATrouver;
    AffichagePalette();
    r.Verifier();
}

TEST_F(SousOpenbox, LaPatienceEstDessineeAvantLaSuiteSansCase) {
    AffichagePatience();
    QWidget* p = Patience();
    ASSERT_NE(p, nullptr);
    // Grabbed from the display before any event runs.
    const QImage image = QGuiApplication::primaryScreen()->grabWindow(Id(p)).toImage();
    ASSERT_EQ(image.size(), p->size());
    int fond = 0, bleu = 0;
    std::set<QRgb> couleursImage;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - 0xef) < 4 && std::abs(c.green() - 0xe8) < 4 &&
                std::abs(c.blue() - 0xd6) < 4)
                ++fond;
            if (c.blue() > 180 && c.red() < 90 && c.green() < 90) ++bleu;
            if (x < 179 && y >= 40 && y < 165) couleursImage.insert(c.rgb());
        }
    EXPECT_GT(fond, image.width() * image.height() / 2) << "the ground is not drawn";
    EXPECT_GT(bleu, 50) << "the maker's notice is not drawn";
    EXPECT_GT(couleursImage.size(), 20u) << "the picture is not drawn";

    VerifierCases(p, Deplacer, Bordure | Titre);
    SansFermetureNiReduction(p);
    ASSERT_EQ(Patience(), p);

    // It goes when the main window first becomes active.
    Ouvrir();
    EXPECT_TRUE(AttendreQue([] { return Patience() == nullptr; }));
}

// Run by the launcher once the window manager has gone.
class SansGestionnaire : public SousOpenbox {
  protected:
    void SetUp() override {
        if (Plateforme::X11::GestionnaireFenetres())
            GTEST_SKIP() << "a window manager runs on this display";
        bool fait = false;
        [&] {
            NouveauRegistre();
            CreationCleRegistre(CleProduit);
            QApplication::setQuitOnLastWindowClosed(false);
            Langue = 1;
            ChargementTextes();
            dossier = DossiersDeJeu(QStringLiteral("sans-gestionnaire"));
            EtapeEnCours = Mode::Repos;
            ASSERT_TRUE(ChargementPoints());
            fait = true;
        }();
        ASSERT_TRUE(fait);
    }
};

TEST_F(SansGestionnaire, LaPatienceSeFermeQuandLaFenetrePrincipaleEstDessinee) {
    AffichagePatience();
    QWidget* p = Patience();
    ASSERT_NE(p, nullptr);
    const QImage image = QGuiApplication::primaryScreen()->grabWindow(Id(p)).toImage();
    EXPECT_EQ(image.pixelColor(p->width() - 3, p->height() - 3), QColor(0xef, 0xe8, 0xd6));
    ecran = std::make_unique<EcranPrincipal>();
    ecran->show();
    EXPECT_TRUE(AttendreQue([] { return Patience() == nullptr; }))
        << "the splash stayed beneath the main window";
}

} // namespace
