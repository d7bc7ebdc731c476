/*
 * Opens the new-game dialog and checks its layout, its rules for names, and what OK and Cancel
 * leave in the game's globals and in the stored "joueur" value. AffichageNouvellePartie returns
 * once the dialog has closed, so a test queues its steps on a Repondeur first, then opens the
 * dialog, then looks at the results. Steps and expected message boxes are queued in the order in
 * which they should occur. The player name, level, step order and clock are shared globals, so the
 * fixture prepares a fresh store, state, screen size and time before each test.
 */
#include "platform/Aide.h"
#include "platform/Controles.h"
#include "storage/Registre.h"
#include "tests/test_partie_outils.h"
#include "windows/NouvellePartie.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

using namespace TestPartie;

namespace {

// Types each character as a key press carrying its text, as a keyboard with
// that letter would.
void Taper(QWidget* w, const QString& texte) {
    // Going through UCS-4 sends a character beyond the basic plane as one key press holding both
    // surrogates, not as two presses with half a character each.
    for (const char32_t c : texte.toUcs4()) {
        const QString lettre = QString::fromUcs4(&c, 1);
        // The key code is 0, so the receiver can only go by the text. sendEvent is synchronous:
        // the handling of the press is over before the release is built.
        QKeyEvent appui(QEvent::KeyPress, 0, Qt::NoModifier, lettre);
        QCoreApplication::sendEvent(w, &appui);
        QKeyEvent relache(QEvent::KeyRelease, 0, Qt::NoModifier, lettre);
        QCoreApplication::sendEvent(w, &relache);
    }
}

QString JoueurEnregistre() {
    // The marker survives when the read finds no value to put in v, which lets a test tell a name
    // that was never stored from an empty one.
    QString v = QStringLiteral("<absent>");
    LectureValeurRegistre(CleProduit, QStringLiteral("joueur"), v);
    return v;
}

class DialogueNouvellePartie : public ::testing::Test {
  protected:
    // The sizes and the time are the numbers the tests count on: 1024 x 768 for the centring, and
    // 10:00:00, which is 10 * 3600 = 36000 seconds, for DebutPartie.
    void SetUp() override {
        NouveauRegistre();
        // Creates the product key but no "joueur" value, so JoueurEnregistre gives "<absent>"
        // until something stores a name.
        CreationCleRegistre(CleProduit);
        EtatInitial();
        LargeurEcran = 1024;
        HauteurEcran = 768;
        Heure(10, 0, 0);
    }
    // The fixed clock is global and would otherwise stay in force for the tests that run
    // afterwards.
    void TearDown() override { Plateforme::FixerHorloge(std::nullopt); }

    // Opens the dialog, lets `action` act on it, and returns once it has closed.
    void Ouvrir(std::function<void(QWidget*)> action) {
        Repondeur r;
        r.Etape(std::move(action));
        AffichageNouvellePartie();
        r.Verifier();
    }
    // Types a name, picks an option and presses OK.
    void Valider(const QString& nom, const char* option) {
        // Capturing by reference is fine here: the step runs inside Ouvrir, while nom and option
        // still exist.
        Ouvrir([&](QWidget* d) {
            Controle<QLineEdit>(d, "BoîteNomJoueur")->setText(nom);
            Controle<QRadioButton>(d, option)->setChecked(true);
            Controle<QPushButton>(d, "BoutonSortie")->click();
        });
    }
};

} // namespace

TEST_F(DialogueNouvellePartie, FenetreEtControles) {
    Ouvrir([](QWidget* d) {
        EXPECT_EQ(d->objectName(), QStringLiteral("NouvellePartie"));
        EXPECT_EQ(d->windowTitle(), Textes[56]);
        EXPECT_EQ(d->width(), 312);
        EXPECT_EQ(d->height(), 303);
        EXPECT_FALSE(d->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(Plateforme::Fenetres().back(), d);
        EXPECT_EQ(Plateforme::Aide::Contexte(d), 20);
        struct Cas {
            const char* nom;
            QRect position;
            QString texte;
        };
        // Positions are relative to each control's parent, as geometry() gives them, and not to
        // the screen.
        for (const Cas& c : {Cas{"BoîteNomJoueur", {33, 56, 224, 24}, QString()},
                             Cas{"Label1", {31, 29, 226, 21}, Textes[81]},
                             Cas{"Frame1", {31, 109, 140, 129}, Textes[86]},
                             Cas{"NiveauApprentissage", {16, 24, 105, 13}, Textes[82]},
                             Cas{"NiveauFacile", {16, 43, 108, 13}, Textes[83]},
                             Cas{"NiveauMoyen", {16, 63, 118, 14}, Textes[84]},
                             Cas{"NiveauDifficile", {16, 84, 114, 13}, Textes[85]},
                             Cas{"NiveauExpert", {16, 104, 105, 13}, Textes[128]},
                             Cas{"BoutonSortie", {56, 264, 66, 31}, QStringLiteral("OK")},
                             Cas{"BoutonAnnuler", {184, 264, 66, 31}, Textes[80]}}) {
            SCOPED_TRACE(c.nom);
            QWidget* w = Controle<QWidget>(d, c.nom);
            EXPECT_EQ(w->geometry(), c.position);
            EXPECT_EQ(Plateforme::Aide::Contexte(w), 20);
            // Each kind of control keeps its caption behind a different accessor. The line edit
            // matches none of the three casts, so its text stays empty, as its row expects.
            QString texte;
            if (auto* l = qobject_cast<QLabel*>(w)) texte = l->text();
            if (auto* b = qobject_cast<QAbstractButton*>(w)) texte = b->text();
            if (auto* g = qobject_cast<QGroupBox*>(w)) texte = g->title();
            EXPECT_EQ(texte, c.texte);
        }
        // Centred by its inner area.
        EXPECT_EQ(d->pos(), QPoint((1024 - 312) / 2, (768 - 303) / 2));
        Controle<QPushButton>(d, "BoutonAnnuler")->click();
    });
    // Index 0 is what a window that is no longer open gives. The check below tests for an empty
    // list first, because back() on an empty container is undefined.
    EXPECT_EQ(Plateforme::IndexFenetre(QStringLiteral("NouvellePartie")), 0);
    EXPECT_TRUE(Plateforme::Fenetres().empty() ||
                Plateforme::Fenetres().back()->objectName() != QStringLiteral("NouvellePartie"));
}

// Names are cut at twenty characters and otherwise kept as typed: the 25 letters a to y end at t,
// the outer spaces of " Léa " stay, and a name of exactly twenty passes whole.
TEST_F(DialogueNouvellePartie, LesRèglesDuNom) {
    struct Cas {
        QString tape;
        QString joueur;
    };
    for (const Cas& c :
         {Cas{QStringLiteral("Abcdefghijklmnopqrstuvwxy"), QStringLiteral("Abcdefghijklmnopqrst")},
          Cas{QStringLiteral(" Léa "), QStringLiteral(" Léa ")},
          Cas{QStringLiteral("Exactement vingt car"), QStringLiteral("Exactement vingt car")}}) {
        SCOPED_TRACE(c.tape.toStdString());
        Valider(c.tape, "NiveauMoyen");
        EXPECT_EQ(Joueur, c.joueur);
        EXPECT_EQ(JoueurEnregistre(), c.joueur);
    }
}

// A name made only of blanks brings up a warning and leaves the dialog open with its text in
// place. The queue follows that course: click OK, answer the box, then find the same dialog again
// and cancel.
TEST_F(DialogueNouvellePartie, UnNomDeBlancsEstRefuse) {
    Joueur = QStringLiteral("Ancien");
    Repondeur r;
    r.Etape([&](QWidget* d) {
        Controle<QLineEdit>(d, "BoîteNomJoueur")->setText(QStringLiteral("   "));
        // The box is modal over the dialog: the click returns after it.
        QTimer::singleShot(0, d, [d] { Controle<QPushButton>(d, "BoutonSortie")->click(); });
    });
    r.Boite();
    r.Etape([](QWidget* d) {
        EXPECT_EQ(d->objectName(), QStringLiteral("NouvellePartie"));
        EXPECT_EQ(Controle<QLineEdit>(d, "BoîteNomJoueur")->text(), QStringLiteral("   "));
        Controle<QPushButton>(d, "BoutonAnnuler")->click();
    });
    AffichageNouvellePartie();
    r.Verifier();
    EXPECT_EQ(r.Textes, QStringList{Textes[11]});
    EXPECT_EQ(r.Titres, QStringList{Textes[12]});
    EXPECT_EQ(r.Icones[0], QMessageBox::Warning);
    // OK was pressed, yet the previous name is still there: a refused name does not reach Joueur,
    // and no game starts.
    EXPECT_EQ(Joueur, QStringLiteral("Ancien"));
    EXPECT_EQ(EtapeEnCours, Mode::Repos);
}

// The dialog opens on the level of the last game, or on the easy one when there is none. Training
// is not remembered: the row with Facile and Apprentissage true still expects "NiveauFacile".
TEST_F(DialogueNouvellePartie, PreselectionDuNiveau) {
    struct Cas {
        std::int16_t niveau;
        bool apprentissage;
        const char* option;
    };
    for (const Cas& c : {Cas{NiveauJeu::Aucun, false, "NiveauFacile"},
                         Cas{NiveauJeu::Facile, true, "NiveauFacile"},
                         Cas{NiveauJeu::Facile, false, "NiveauFacile"},
                         Cas{NiveauJeu::Moyen, false, "NiveauMoyen"},
                         Cas{NiveauJeu::Difficile, false, "NiveauDifficile"},
                         Cas{NiveauJeu::Expert, false, "NiveauExpert"}}) {
        SCOPED_TRACE(c.niveau);
        Niveau = c.niveau;
        Apprentissage = c.apprentissage;
        Ouvrir([&](QWidget* d) {
            EXPECT_TRUE(Controle<QRadioButton>(d, c.option)->isChecked());
            EXPECT_FALSE(Controle<QRadioButton>(d, "NiveauApprentissage")->isChecked());
            Controle<QPushButton>(d, "BoutonAnnuler")->click();
        });
    }
}

TEST_F(DialogueNouvellePartie, LesOptionsDonnentNiveauEtApprentissage) {
    struct Cas {
        const char* option;
        std::int16_t niveau;
        bool apprentissage;
    };
    for (const Cas& c : {Cas{"NiveauApprentissage", NiveauJeu::Facile, true},
                         Cas{"NiveauFacile", NiveauJeu::Facile, false},
                         Cas{"NiveauMoyen", NiveauJeu::Moyen, false},
                         Cas{"NiveauDifficile", NiveauJeu::Difficile, false},
                         Cas{"NiveauExpert", NiveauJeu::Expert, false}}) {
        SCOPED_TRACE(c.option);
        // Both flags start as the opposite of what is expected, so a pass proves that the dialog
        // wrote them. For "NiveauMoyen" they start true and must end false; for
        // "NiveauApprentissage" it is the reverse.
        Apprentissage = PartieHorsClassement = !c.apprentissage;
        Valider(QStringLiteral("Mia"), c.option);
        EXPECT_EQ(Niveau, c.niveau);
        EXPECT_EQ(Apprentissage, c.apprentissage);
        // Training is the easy level with the flag set, and it is also the one choice that takes
        // the game out of the ranking.
        EXPECT_EQ(PartieHorsClassement, c.apprentissage);
        EXPECT_EQ(EtapeEnCours, Mode::Cantons);
        EXPECT_EQ(DebutPartie, 36000);
    }
}

TEST_F(DialogueNouvellePartie, AvecUnNomConnuEntreeLanceLaPartie) {
    Joueur = QStringLiteral("Noé");
    Niveau = NiveauJeu::Difficile;
    // The extra 600 ms show that the start time is not truncated: 36000.6 seconds must give 36001.
    Plateforme::FixerHorloge(QDateTime(QDate(2026, 3, 14), QTime(10, 0, 0, 600)));
    Ouvrir([](QWidget* d) {
        QWidget* sortie = Controle<QWidget>(d, "BoutonSortie");
        // Focus may settle only after the window is shown, so the test waits for it. With a known
        // name it lands on the OK button, and Return then starts the game without touching the
        // preselected level.
        EXPECT_TRUE(AttendreQue([&] { return d->focusWidget() == sortie; }));
        EXPECT_EQ(d->focusWidget(), sortie);
        QTest::keyClick(d->focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(Niveau, NiveauJeu::Difficile);
    EXPECT_EQ(EtapeEnCours, Mode::Cantons);
    EXPECT_EQ(DebutPartie, 36001);
    EXPECT_EQ(JoueurEnregistre(), QStringLiteral("Noé"));
}

// Without a known name the focus starts in the name box, and neither Return, Enter nor Escape may
// act as OK or Cancel, even after a name has been typed.
TEST_F(DialogueNouvellePartie, SansNomEntreeEtEchapNeFontRien) {
    Ouvrir([](QWidget* d) {
        QWidget* nom = Controle<QWidget>(d, "BoîteNomJoueur");
        EXPECT_TRUE(AttendreQue([&] { return d->focusWidget() == nom; }));
        EXPECT_EQ(d->focusWidget(), nom);
        QTest::keyClicks(nom, QStringLiteral("Ugo"));
        QTest::keyClick(nom, Qt::Key_Return);
        QTest::keyClick(nom, Qt::Key_Enter);
        QTest::keyClick(nom, Qt::Key_Escape);
        QTest::keyClick(d, Qt::Key_Escape);
        // A close would only be posted: let it through before looking.
        Attendre();
        EXPECT_TRUE(d->isVisible());
        // The typed "Ugo" is so far only in the box; Joueur does not change while the dialog is
        // being filled in.
        EXPECT_EQ(Joueur, QString());
        Controle<QPushButton>(d, "BoutonAnnuler")->click();
    });
    EXPECT_EQ(EtapeEnCours, Mode::Repos);
}

TEST_F(DialogueNouvellePartie, UneFermetureParLeSystemeEstRefusee) {
    Ouvrir([](QWidget* d) {
        // A false result means the close request was turned down. The dialog must then still work,
        // which the click on Cancel shows by ending it.
        EXPECT_FALSE(FermetureSysteme(d));
        EXPECT_TRUE(d->isVisible());
        Controle<QPushButton>(d, "BoutonAnnuler")->click();
    });
}

// Cancel drops the edits and stores nothing, but it does not keep the current step: Drapeaux
// becomes Repos.
TEST_F(DialogueNouvellePartie, AnnulerNeChangeRien) {
    Joueur = QStringLiteral("Zoé");
    Niveau = NiveauJeu::Moyen;
    // Starts from a step other than Repos, so that the Repos found at the end must have been set
    // by the dialog call.
    EtapeEnCours = Mode::Drapeaux;
    Ouvrir([](QWidget* d) {
        Controle<QLineEdit>(d, "BoîteNomJoueur")->setText(QStringLiteral("Autre"));
        Controle<QRadioButton>(d, "NiveauExpert")->setChecked(true);
        Controle<QPushButton>(d, "BoutonAnnuler")->click();
    });
    EXPECT_EQ(EtapeEnCours, Mode::Repos);
    EXPECT_EQ(Joueur, QStringLiteral("Zoé"));
    EXPECT_EQ(Niveau, NiveauJeu::Moyen);
    EXPECT_EQ(JoueurEnregistre(), QStringLiteral("<absent>"));
}

TEST_F(DialogueNouvellePartie, LaPremiereEtapeDeLOrdre) {
    for (const std::int16_t premiere : {Mode::Plaques, Mode::Capitales, Mode::Repos}) {
        // The first step is read from slot 1, not slot 0. With Repos in that slot, even a game
        // started with OK ends up at Repos.
        OrdreEtapes = {0, premiere, 1, 0, 0};
        Valider(QStringLiteral("Ali"), "NiveauFacile");
        EXPECT_EQ(EtapeEnCours, premiere);
    }
}

// A refused letter leaves the box as it was, whether typed or pasted. A paste is taken or refused
// as a whole: in "a" plus an emoji, the harmless "a" is not kept either.
TEST_F(DialogueNouvellePartie, UneLettreQueLesMeilleursScoresNePeuventGarderEstRefusee) {
    struct Cas {
        const char* nom;
        QString tape; // after "Léa"
        bool colle;
        // The message quotes just the first character that cannot be kept: pasting " Дмитрий"
        // names "Д", neither the space before it nor the letters after it.
        QString refuse;
    };
    for (const Cas& c :
         {Cas{"oméga tapé", QStringLiteral("Ω"), false, QStringLiteral("Ω")},
          Cas{"cyrillique collé", QStringLiteral(" Дмитрий"), true, QStringLiteral("Д")},
          Cas{"hors du plan de base collé", QStringLiteral("a\U0001F600"), true,
              QStringLiteral("\U0001F600")}}) {
        SCOPED_TRACE(c.nom);
        // Each row ends with "Léa-Zoé" in both places, so the global and the stored value are put
        // back before the next one.
        Joueur = QStringLiteral("Ancien");
        EcritureValeurRegistre(CleProduit, QStringLiteral("joueur"), Joueur);
        Repondeur r;
        r.Etape([&c](QWidget* d) {
            auto* boite = Controle<QLineEdit>(d, "BoîteNomJoueur");
            // The box opens with the current player, here "Ancien", which has to go before "Léa"
            // is typed.
            boite->clear();
            boite->setFocus();
            Taper(boite, QStringLiteral("Léa"));
            // The refusal is modal over the dialog: typing returns after it.
            QTimer::singleShot(0, d, [boite, &c] {
                if (c.colle) {
                    QApplication::clipboard()->setText(c.tape);
                    boite->paste();
                } else {
                    Taper(boite, c.tape);
                }
            });
        });
        r.Boite();
        r.Etape([](QWidget* d) {
            EXPECT_EQ(d->objectName(), QStringLiteral("NouvellePartie"));
            // Kept as it was before the letter, not changed into another.
            auto* boite = Controle<QLineEdit>(d, "BoîteNomJoueur");
            EXPECT_EQ(boite->text(), QStringLiteral("Léa"));
            // The cursor must be back behind the three letters, or the "-Zoé" typed next would
            // land in the wrong place.
            EXPECT_EQ(boite->cursorPosition(), 3);
            Taper(boite, QStringLiteral("-Zoé"));
            Controle<QPushButton>(d, "BoutonSortie")->click();
        });
        AffichageNouvellePartie();
        r.Verifier();
        EXPECT_EQ(r.Textes, QStringList{Textes[170] + QStringLiteral("« ") + c.refuse +
                                        QStringLiteral(" »")});
        EXPECT_EQ(r.Titres, QStringList{Textes[56]});
        EXPECT_EQ(r.Icones, std::vector<QMessageBox::Icon>{QMessageBox::Warning});
        EXPECT_EQ(Joueur, QStringLiteral("Léa-Zoé"));
        EXPECT_EQ(JoueurEnregistre(), QStringLiteral("Léa-Zoé"));
        EXPECT_EQ(EtapeEnCours, OrdreEtapes[1]);
    }
}

TEST_F(DialogueNouvellePartie, UnNomDejaEnregistreHorsWindows1252NePartPasDansLesScores) {
    // A name that reached the store some other way is shown, and refused at OK.
    Joueur = QStringLiteral("Ωmega");
    Repondeur r;
    r.Etape([](QWidget* d) {
        // Filling the box from Joueur does not trigger the refusal that typing does; the check
        // comes with OK and quotes only the "Ω" of "Ωmega".
        EXPECT_EQ(Controle<QLineEdit>(d, "BoîteNomJoueur")->text(), QStringLiteral("Ωmega"));
        QTimer::singleShot(0, d, [d] { Controle<QPushButton>(d, "BoutonSortie")->click(); });
    });
    r.Boite();
    r.Etape([](QWidget* d) { Controle<QPushButton>(d, "BoutonAnnuler")->click(); });
    AffichageNouvellePartie();
    r.Verifier();
    EXPECT_EQ(r.Textes, QStringList{Textes[170] + QStringLiteral("« Ω »")});
    EXPECT_EQ(EtapeEnCours, Mode::Repos);
    EXPECT_EQ(Joueur, QStringLiteral("Ωmega"));
}

// Both buttons show their whole caption in both languages, in one font.
TEST_F(DialogueNouvellePartie, LesBoutonsMontrentLeurLibelleEntierDansLesDeuxLangues) {
    for (std::int16_t langue : {std::int16_t{1}, std::int16_t{2}}) {
        SCOPED_TRACE(langue);
        // The language has to be set before ChargementTextes, and the texts loaded before the
        // dialog opens, for the captions to be in that language.
        Langue = langue;
        ChargementTextes();
        Ouvrir([](QWidget* d) {
            auto* ok = Controle<QPushButton>(d, "BoutonSortie");
            auto* annuler = Controle<QPushButton>(d, "BoutonAnnuler");
            for (QPushButton* b : {ok, annuler})
                EXPECT_TRUE(Plateforme::LibelleEntier(b)) << b->text().toStdString();
            EXPECT_EQ(ok->font(), annuler->font());
            // Shrinking the font could make any caption fit, so a minimum size is required as
            // well.
            EXPECT_GE(annuler->font().pointSizeF(), 6.5);
            annuler->click();
        });
    }
}
