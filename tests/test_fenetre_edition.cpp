/*
 * Drives the sheet editor through its own buttons and compares the file on disk, byte for byte,
 * with the one expected. Sheets are records of 650 bytes numbered from 1, and most tests start
 * from a file of 26 of them. A Repondeur holds the script: Etape acts on the dialog that is open,
 * Boite answers a message box, and both are queued in order before the editor is opened, because
 * they run while it is open. The first fixture opens the editor alone; the second opens it from
 * the main window's menu, to see what becomes of a game in progress.
 */
#include "engine/Communs.h"
#include "engine/Textes.h"
#include "platform/Aide.h"
#include "platform/Controles.h"
#include "platform/Ecran.h"
#include "platform/Listes.h"
#include "storage/Registre.h"
#include "tests/test_ecran_outils.h"
#include "tests/test_fichiers_info.h"
#include "tests/test_partie_ecran_outils.h"
#include "windows/Edition.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>
#include <functional>

using namespace TestFiches;
using TestPartie::Ecrire;
using TestPartie::Lire;

namespace {

QLineEdit* Nom(QWidget* d) {
    return d->findChild<QLineEdit*>(QStringLiteral("LBLPays"));
}
QPlainTextEdit* Texte(QWidget* d) {
    return d->findChild<QPlainTextEdit*>(QStringLiteral("TXTInfos"));
}
// ASSERT_NE leaves only this helper, which is why it returns void. When the button is missing the
// test is marked failed, but the calling step goes on with its next line.
void Bouton(QWidget* d, const char* nom) {
    auto* b = d->findChild<QPushButton*>(QString::fromLatin1(nom));
    ASSERT_NE(b, nullptr) << nom;
    b->click();
}
// A button whose click opens a message box over the editor.
void BoutonPlusTard(QWidget* d, const char* nom) {
    // The click is put off to the event loop so that the current step can end first. Clicked
    // directly, the button would hold the step inside the message box, while the answer to that
    // box is the next step of the script. With d as context, the timer is dropped if the dialog is
    // destroyed before it fires.
    QTimer::singleShot(0, d, [d, nom] { Bouton(d, nom); });
}
// The sheet shown, as "name|text".
QString Montree(QWidget* d) {
    return Nom(d)->text() + u'|' + Texte(d)->toPlainText();
}

// The length counts 4 bytes on top of the name and the text: a name of 5 and a text of 700 give
// 709.
QString MessageLongueur(int longueur) {
    return QStringLiteral("Erreur à l'enregistrement de cette fiche ; la longueur de "
                          "l'enregistrement est de %1 pour un maximum autorisé de 650")
        .arg(longueur);
}

// Sheet n starts at 650 * (n - 1), so sheet 1 is at 0 and sheet 26 at 16250. On a shorter file,
// mid() returns fewer bytes or none, and the comparison then fails rather than reading past the
// end.
QByteArray Enregistrement(const QByteArray& fichier, int n) {
    return fichier.mid(650 * (n - 1), 650);
}

class Editeur : public ::testing::Test {
  protected:
    void SetUp() override {
        TestPartie::EtatInitial();
        dossier = DossierTemporaire(QStringLiteral("edition"));
        francais = dossier + QStringLiteral("/VORLIA.INF");
        // The paths are indexed by Langue. Only the file for language 1 is written here; a test
        // that changes language must point the other entry at a file it has made.
        CheminFichierInfo[1] = francais;
        CheminFichierInfo[2] = dossier + QStringLiteral("/VORLENZ.INF");
        Ecrire(francais, FichierFiches(26));
        Plateforme::SimulerEcran(EcranDeTest(1024, 768, 738));
    }
    void TearDown() override {
        // Both simulations are set through free functions and do not belong to the fixture, so
        // they are taken back here, even after a test that stopped halfway.
        Plateforme::SimulerEcran(std::nullopt);
        Plateforme::SimulerPanneRemplacement(-1);
    }
    // The editor opened, `etapes` acting on it in turn.
    void Editer(Repondeur& r) {
        AffichageEdition();
        r.Verifier();
    }
    QString dossier;
    QString francais;
};

} // namespace

TEST_F(Editeur, LOuvertureMontreLaPremiereFicheCentreeDansLaZoneDeTravail) {
    // A value left over from before, to show that opening goes back to sheet 1 whatever
    // FicheCourante held.
    FicheCourante = 9;
    Repondeur r;
    r.Etape([](QWidget* d) {
        ASSERT_EQ(d->objectName(), QStringLiteral("Edition"));
        EXPECT_EQ(d->windowTitle(), Textes[169]);
        EXPECT_EQ(FicheCourante, 1);
        EXPECT_EQ(Montree(d), QStringLiteral("Nom 1|Texte 1"));
        EXPECT_EQ(TexteFicheLu, QStringLiteral("Texte 1"));
        EXPECT_EQ(Plateforme::ScaleWidth(d), 416);
        EXPECT_EQ(Plateforme::ScaleHeight(d), 435);
        // The height is centred in the work area, which ends at 738, and not in the 768 of the
        // screen. The halving is done in whole pixels before the conversion to twips: 303 / 2 =
        // 151, then 151 * 15 = 2265. On the left, 304 * 15 = 4560.
        EXPECT_EQ(Plateforme::FenetreTop(d), (738 - 435) / 2 * 15);
        EXPECT_EQ(Plateforme::FenetreLeft(d), (1024 - 416) / 2 * 15);
        EXPECT_EQ(Plateforme::Aide::Contexte(d), 10);
        EXPECT_TRUE(Plateforme::Visible(Nom(d)));
        // Closed only by its own stop button.
        EXPECT_FALSE(TestPartie::FermetureSysteme(d));
        EXPECT_TRUE(d->isVisible());
        Bouton(d, "BTNQuit");
    });
    Editer(r);
    EXPECT_EQ(ZoneTravail.Bottom, 738);
    EXPECT_EQ(ZoneTravail.Right, 1024);
    EXPECT_EQ(Lire(francais), FichierFiches(26));
}

TEST_F(Editeur, SeDeplacerSansChangementNEcritRien) {
    Repondeur r;
    r.Etape([](QWidget* d) {
        struct Pas {
            const char* bouton;
            int fiche;
        };
        // Right and Left move by one sheet, Down goes to the last and Up to the first. At either
        // end the buttons stay put instead of wrapping round: Right on 26 gives 26, Left on 1
        // gives 1.
        for (const Pas p : {Pas{"BTNRight", 2}, Pas{"BTNRight", 3}, Pas{"BTNLeft", 2},
                            Pas{"BTNDown", 26}, Pas{"BTNRight", 26}, Pas{"BTNDown", 26},
                            Pas{"BTNUp", 1}, Pas{"BTNLeft", 1}, Pas{"BTNUp", 1}}) {
            Bouton(d, p.bouton);
            EXPECT_EQ(FicheCourante, p.fiche) << p.bouton;
            EXPECT_EQ(Montree(d), QStringLiteral("Nom %1|Texte %1").arg(p.fiche)) << p.bouton;
        }
        // A text changed and changed back is no change.
        Texte(d)->setPlainText(QStringLiteral("autre"));
        Texte(d)->setPlainText(QStringLiteral("Texte 1"));
        Bouton(d, "BTNRight");
        Bouton(d, "BTNQuit");
    });
    Editer(r);
    EXPECT_EQ(Lire(francais), FichierFiches(26));
}

TEST_F(Editeur, VingtEtSixCentVingtSixCaracteresPassentUnDePlusEstRefuse) {
    // The message is the same fixed French text in both languages.
    Langue = 2;
    ChargementTextes();
    // In language 2 the editor reads the second path, so it is pointed at the file prepared by
    // SetUp.
    CheminFichierInfo[2] = francais;
    const QString nom(20, u'N');
    Repondeur r;
    r.Etape([nom](QWidget* d) {
        Nom(d)->setText(nom);
        // 4 + 20 + 627 = 651, one byte over the record. The 626 letters tried next fill it
        // exactly. The letter ä counts for one because it is stored as the single byte E4.
        Texte(d)->setPlainText(QString(627, u'ä'));
        BoutonPlusTard(d, "BTNRight");
    });
    r.Boite();
    r.Etape([nom](QWidget* d) {
        // The refusal cancels the move and keeps the typed text, so the user can shorten it and
        // try again.
        EXPECT_EQ(FicheCourante, 1);
        EXPECT_EQ(Texte(d)->toPlainText(), QString(627, u'ä'));
        Texte(d)->setPlainText(QString(626, u'ä'));
        Bouton(d, "BTNRight");
        EXPECT_EQ(FicheCourante, 2);
        Bouton(d, "BTNLeft");
        EXPECT_EQ(Montree(d), nom + u'|' + QString(626, u'ä'));
        Bouton(d, "BTNQuit");
    });
    Editer(r);
    EXPECT_EQ(r.Textes, QStringList{MessageLongueur(651)});
    EXPECT_EQ(r.Titres, QStringList{QStringLiteral("Erreur...")});
    EXPECT_EQ(r.Icones[0], QMessageBox::Information);
    QByteArray attendu = FichierFiches(26);
    attendu.replace(0, 650, Fiche(QByteArray(20, 'N'), QByteArray(626, '\xE4')));
    EXPECT_EQ(Lire(francais), attendu);
}

TEST_F(Editeur, AuxBoutsLeTexteChangeEstEnregistreEtLaFicheReste) {
    Repondeur r;
    r.Etape([](QWidget* d) {
        Texte(d)->setPlainText(QStringLiteral("premier\nchangé"));
        // Left on the first sheet has nowhere to go, yet it still saves the change. Right on sheet
        // 26 does the same below.
        Bouton(d, "BTNLeft");
        EXPECT_EQ(FicheCourante, 1);
        EXPECT_EQ(Texte(d)->toPlainText(), QStringLiteral("premier\nchangé"));
        Bouton(d, "BTNDown");
        EXPECT_EQ(FicheCourante, 26);
        Texte(d)->setPlainText(QStringLiteral("dernier"));
        Bouton(d, "BTNRight");
        EXPECT_EQ(FicheCourante, 26);
        EXPECT_EQ(Texte(d)->toPlainText(), QStringLiteral("dernier"));
        Bouton(d, "BTNQuit");
    });
    Editer(r);
    const QByteArray f = Lire(francais);
    // Line breaks are a lone \n in the editor and \r\n in the file, so each one takes two bytes of
    // the record.
    EXPECT_EQ(Enregistrement(f, 1), Fiche("Nom 1", "premier\r\nchang\xE9"));
    EXPECT_EQ(Enregistrement(f, 26), Fiche("Nom 26", "dernier"));
    for (int n = 2; n <= 25; ++n)
        EXPECT_EQ(Enregistrement(f, n), Enregistrement(FichierFiches(26), n)) << n;
}

// A save that is not followed by a move leaves the text last read as it
// was: the changes are still measured from it.
TEST_F(Editeur, ApresUnEnregistrementSansDeplacementLaFicheLueResteLaReference) {
    Repondeur r;
    r.Etape([this](QWidget* d) {
        Texte(d)->setPlainText(QStringLiteral("A"));
        Bouton(d, "BTNLeft");
        EXPECT_EQ(Enregistrement(Lire(francais), 1), Fiche("Nom 1", "A"));
        // TexteFicheLu is refreshed by reading a sheet, not by saving it. After this save the file
        // holds "A" while the reference is still "Texte 1".
        EXPECT_EQ(TexteFicheLu, QStringLiteral("Texte 1"));
        // Back to the text last read: no change, nothing saved.
        Texte(d)->setPlainText(QStringLiteral("Texte 1"));
        Bouton(d, "BTNRight");
        EXPECT_EQ(FicheCourante, 2);
        // The text on screen equals the reference, so the move wrote nothing and the file keeps
        // "A", although the screen showed "Texte 1".
        EXPECT_EQ(Enregistrement(Lire(francais), 1), Fiche("Nom 1", "A"));
        Bouton(d, "BTNDown");
        Texte(d)->setPlainText(QStringLiteral("B"));
        Bouton(d, "BTNRight");
        EXPECT_EQ(Enregistrement(Lire(francais), 26), Fiche("Nom 26", "B"));
        // Still a change: the next move saves it again.
        Ecrire(francais, FichierFiches(26));
        // "B" was saved without a move, so it still differs from the reference "Texte 26" and is
        // written a second time, over the file just restored. That restored file is also why sheet
        // 1 shows "Texte 1" again and not "A".
        Bouton(d, "BTNUp");
        EXPECT_EQ(FicheCourante, 1);
        EXPECT_EQ(Montree(d), QStringLiteral("Nom 1|Texte 1"));
        Bouton(d, "BTNQuit");
    });
    Editer(r);
    QByteArray attendu = FichierFiches(26);
    attendu.replace(25 * 650, 650, Fiche("Nom 26", "B"));
    EXPECT_EQ(Lire(francais), attendu);
}

TEST_F(Editeur, UnAjoutGardeLesEspacesInsecablesDuTexte) {
    QByteArray fichier = FichierFiches(26);
    // The literal is cut after \xA0 because a hexadecimal escape takes in every hex digit that
    // follows: joined to "000", it would no longer be one byte.
    fichier.replace(0, 650,
                    Fiche("Nom 1", "Chef-lieu\xA0: Vorl\r\n10\xA0"
                                   "000 habitants"));
    Ecrire(francais, fichier);
    Repondeur r;
    r.Etape([](QWidget* d) {
        // Inserting through a cursor leaves the loaded characters in the document, where
        // setPlainText would replace them all. Qt's toPlainText() turns non-breaking spaces into
        // ordinary ones, so a save relying on it alone would lose the two A0 bytes expected below.
        QTextCursor fin = Texte(d)->textCursor();
        fin.movePosition(QTextCursor::End);
        Texte(d)->setTextCursor(fin);
        Texte(d)->insertPlainText(QStringLiteral(" !"));
        Bouton(d, "BTNRight");
        Bouton(d, "BTNQuit");
    });
    Editer(r);
    EXPECT_EQ(Enregistrement(Lire(francais), 1), Fiche("Nom 1", "Chef-lieu\xA0: Vorl\r\n10\xA0"
                                                                "000 habitants !"));
}

TEST_F(Editeur, UnNomChangeSeulEstPerdu) {
    Repondeur r;
    r.Etape([](QWidget* d) {
        Nom(d)->setText(QStringLiteral("Autre nom"));
        // Only the text decides whether a sheet has changed. With the name alone edited, the move
        // saves nothing and reading the sheet again brings the old name back.
        Bouton(d, "BTNRight");
        Bouton(d, "BTNLeft");
        EXPECT_EQ(Montree(d), QStringLiteral("Nom 1|Texte 1"));
        // With the text, the name goes too.
        Nom(d)->setText(QStringLiteral("Nouveau nom"));
        Texte(d)->setPlainText(QStringLiteral("Nouveau texte"));
        Bouton(d, "BTNRight");
        Bouton(d, "BTNQuit");
    });
    Editer(r);
    EXPECT_EQ(Enregistrement(Lire(francais), 1), Fiche("Nouveau nom", "Nouveau texte"));
}

TEST_F(Editeur, UnTexteTropLongAuDepartGardeLEditeurOuvert) {
    Repondeur r;
    r.Etape([](QWidget* d) {
        Texte(d)->setPlainText(QString(700, u'x'));
        // Quitting saves first, and a failed save cancels the quit. That is why the next step
        // finds the same editor still open, and can leave once 4 + 5 + 600 = 609 bytes fit.
        BoutonPlusTard(d, "BTNQuit");
    });
    r.Boite();
    r.Etape([](QWidget* d) {
        EXPECT_EQ(d->objectName(), QStringLiteral("Edition"));
        EXPECT_TRUE(d->isVisible());
        Texte(d)->setPlainText(QString(600, u'x'));
        Bouton(d, "BTNQuit");
    });
    Editer(r);
    EXPECT_EQ(r.Textes, QStringList{MessageLongueur(4 + 5 + 700)});
    EXPECT_EQ(Enregistrement(Lire(francais), 1), Fiche("Nom 1", QByteArray(600, 'x')));
}

TEST_F(Editeur, UneLettreHorsDuJeuDuFichierEstRefuseeSansRienChanger) {
    struct Cas {
        QString nom;
        QString texte;
        QString refuse;
    };
    const QString fleche = QStringLiteral("\u2192");
    // This character takes two QChar units, a surrogate pair, and the message must quote it whole
    // rather than one half.
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    for (const Cas& c :
         {Cas{QStringLiteral("Nom 1"), QStringLiteral("Gen\u00E8ve ") + fleche, fleche},
          Cas{QStringLiteral("Sz\u0151ny"), QStringLiteral("Texte 2"), QStringLiteral("\u0151")},
          Cas{QStringLiteral("Nom 1"), QStringLiteral("ok ") + emoji, emoji}}) {
        SCOPED_TRACE(c.refuse.toStdString());
        Repondeur r;
        r.Etape([c](QWidget* d) {
            Nom(d)->setText(c.nom);
            Texte(d)->setPlainText(c.texte);
            BoutonPlusTard(d, "BTNRight");
        });
        r.Boite();
        r.Etape([c](QWidget* d) {
            // Nothing moved, nothing lost: the sheet is as typed.
            EXPECT_EQ(FicheCourante, 1);
            EXPECT_EQ(Montree(d), c.nom + u'|' + c.texte);
            // Quitting is refused for the same reason as moving, hence the two identical messages
            // in the list.
            BoutonPlusTard(d, "BTNQuit");
        });
        r.Boite();
        r.Etape([](QWidget* d) {
            EXPECT_TRUE(d->isVisible());
            Nom(d)->setText(QStringLiteral("Nom 1"));
            // Both letters have a place in the file's character set, è as E8 and the euro sign as
            // 80, so the save passes and the editor closes.
            Texte(d)->setPlainText(QStringLiteral("Gen\u00E8ve \u20AC"));
            Bouton(d, "BTNQuit");
        });
        // Each case ends with a successful save, so the file is put back before the next one opens
        // the editor.
        Ecrire(francais, FichierFiches(26));
        Editer(r);
        const QString message =
            QStringLiteral("Erreur \u00E0 l'enregistrement de cette fiche ; ce caract\u00E8re ne "
                           "peut pas y figurer : \u00AB ") +
            c.refuse + QStringLiteral(" \u00BB");
        EXPECT_EQ(r.Textes, (QStringList{message, message}));
        EXPECT_EQ(r.Titres,
                  (QStringList{QStringLiteral("Erreur..."), QStringLiteral("Erreur...")}));
        QByteArray attendu = FichierFiches(26);
        attendu.replace(0, 650, Fiche("Nom 1", "Gen\xE8ve \x80"));
        EXPECT_EQ(Lire(francais), attendu);
    }
}

TEST_F(Editeur, UnFichierCourtMontreDesFichesVidesEtLesEcrit) {
    // Two sound sheets, then a third whose first two bytes, low byte first, give a length of
    // 0x02BC = 700, more than the 650 of the record. Sheets 4 to 26 do not exist.
    const QByteArray court = FichierFiches(2) + QByteArray("\xBC\x02", 2) + QByteArray(648, 'z');
    Ecrire(francais, court);
    Repondeur r;
    r.Etape([this, court](QWidget* d) {
        Bouton(d, "BTNRight");
        Bouton(d, "BTNRight");
        // A length past the record: an empty sheet, the file as it was.
        EXPECT_EQ(Montree(d), QStringLiteral("|"));
        Bouton(d, "BTNRight");
        EXPECT_EQ(Montree(d), QStringLiteral("|"));
        Bouton(d, "BTNDown");
        EXPECT_EQ(Montree(d), QStringLiteral("|"));
        // Showing sheets beyond the end does not lengthen the file; only a save does.
        EXPECT_EQ(Lire(francais), court);
        Nom(d)->setText(QStringLiteral("Vingt-six"));
        Texte(d)->setPlainText(QStringLiteral("fin"));
        Bouton(d, "BTNQuit");
    });
    Editer(r);
    const QByteArray f = Lire(francais);
    ASSERT_EQ(f.size(), 26 * 650);
    EXPECT_EQ(f.left(3 * 650), court);
    // Saving sheet 26 fills the gap with zeros: 3 records kept as they were, the unreadable third
    // included, then 22 blank ones and the new sheet make 26 * 650 bytes.
    EXPECT_EQ(f.mid(3 * 650, 22 * 650), QByteArray(22 * 650, '\0'));
    EXPECT_EQ(Enregistrement(f, 26), Fiche("Vingt-six", "fin"));
}

TEST_F(Editeur, UnFichierCoupeDansLaDerniereFicheLaGardeVideApresUnAutreEnregistrement) {
    // The last record stops after 11 bytes. It is shown as empty, but saving sheet 1 must neither
    // complete it nor cut it off.
    const QByteArray coupe = FichierFiches(25) + Fiche("Nom 26", "Texte 26").left(11);
    Ecrire(francais, coupe);
    Repondeur r;
    r.Etape([](QWidget* d) {
        Texte(d)->setPlainText(QStringLiteral("Un"));
        Bouton(d, "BTNDown");
        EXPECT_EQ(Montree(d), QStringLiteral("|"));
        Bouton(d, "BTNQuit");
    });
    Editer(r);
    QByteArray attendu = coupe;
    attendu.replace(0, 650, Fiche("Nom 1", "Un"));
    EXPECT_EQ(Lire(francais), attendu);
}

TEST_F(Editeur, UnFichierAbsentEstCreeVide) {
    QFile::remove(francais);
    Repondeur r;
    r.Etape([](QWidget* d) {
        EXPECT_EQ(Montree(d), QStringLiteral("|"));
        Bouton(d, "BTNQuit");
    });
    Editer(r);
    EXPECT_TRUE(QFileInfo::exists(francais));
    // Opening creates the missing file, and leaving without a change writes no sheet into it, so
    // its size stays 0.
    EXPECT_EQ(QFileInfo(francais).size(), 0);
}

TEST_F(Editeur, UnFichierQuiNeSOuvrePasEstSignaleEtLEditeurNeSOuvrePas) {
    // One byte more than the reader takes, every byte its own.
    const QString grand =
        DossierTemporaire(QStringLiteral("grand")) + QStringLiteral("/VORLIA.INF");
    const QByteArray trop =
        OctetsAuHasard(Plateforme::FichierEnregistrements::TailleLectureParDefaut + 1, 5);
    Ecrire(grand, trop);
    const QString illisible = QStringLiteral(" : ") + Textes[27];
    struct Cas {
        const char* nom;
        QString chemin;
        QString texte;
        QString titre;
    };
    for (const Cas& c : {
             Cas{"trop grand", grand, grand + illisible, Textes[28]},
             Cas{"un dossier", dossier, dossier + illisible, Textes[28]},
             Cas{"dossier absent", QStringLiteral("/proc/vorlia/VORLIA.INF"),
                 Textes[119] + QStringLiteral(" (/proc/vorlia/VORLIA.INF)"), Textes[46]},
         }) {
        SCOPED_TRACE(c.nom);
        CheminFichierInfo[1] = c.chemin;
        Repondeur r;
        // Only the warning is scripted, with no step for the editor: AffichageEdition must return
        // once the box is answered.
        r.Boite();
        Editer(r);
        EXPECT_EQ(r.Textes, QStringList{c.texte});
        EXPECT_EQ(r.Titres, QStringList{c.titre});
        ASSERT_EQ(r.Icones.size(), 1u);
        EXPECT_EQ(r.Icones[0], QMessageBox::Warning);
    }
    EXPECT_TRUE(QFileInfo(dossier).isDir());
    // Comparing inside EXPECT_TRUE keeps a failure from printing both contents, which are larger
    // than the reader's limit.
    EXPECT_TRUE(Lire(grand) == trop);
    // The folder is listed with its hidden files, to show that the failed opening left no other
    // file beside the original.
    EXPECT_EQ(QDir(QFileInfo(grand).absolutePath())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("VORLIA.INF")});
}

TEST_F(Editeur, UneEcritureRateeLaisseToutesLesFichesEtLEditeurSurLaFiche) {
    Repondeur r;
    r.Etape([](QWidget* d) {
        Bouton(d, "BTNRight");
        Texte(d)->setPlainText(QStringLiteral("perdu ?"));
        // The failure is armed inside the step, after the editor has opened. It strikes one save
        // only: the second click below goes through without its being reset.
        Plateforme::SimulerPanneRemplacement(700);
        BoutonPlusTard(d, "BTNRight");
    });
    r.Boite();
    r.Etape([this](QWidget* d) {
        EXPECT_EQ(FicheCourante, 2);
        EXPECT_EQ(Texte(d)->toPlainText(), QStringLiteral("perdu ?"));
        EXPECT_EQ(Lire(francais), FichierFiches(26));
        Bouton(d, "BTNRight");
        EXPECT_EQ(FicheCourante, 3);
        Bouton(d, "BTNQuit");
    });
    Editer(r);
    // A failed write is reported with the same message as a text that is too long, here with a
    // length of 16.
    EXPECT_EQ(r.Textes, QStringList{MessageLongueur(4 + 5 + 7)});
    QByteArray attendu = FichierFiches(26);
    attendu.replace(650, 650, Fiche("Nom 2", "perdu ?"));
    EXPECT_EQ(Lire(francais), attendu);
}

TEST_F(Editeur, LEditeurNEcritQueSaFicheParDessusCellesDUneAutreCopie) {
    const FicheInfo autre{QStringLiteral("Autre copie"), QStringLiteral("Écrite ailleurs")};
    Repondeur r;
    r.Etape([&](QWidget* d) {
        // The editor shows sheet 1; another copy saves sheets 2 and 5.
        ASSERT_EQ(FicheCourante, 1);
        // The other saves land while the editor is already open. Had it kept the whole file in
        // memory and written it back, sheets 2 and 5 would return to their old content.
        ASSERT_TRUE(SauvegardesSimultanees(francais, {{2, autre}, {5, autre}}));
        Texte(d)->setPlainText(QStringLiteral("Première"));
        Bouton(d, "BTNRight");
        // Sheet 2 is shown as the other copy left it.
        EXPECT_EQ(FicheCourante, 2);
        EXPECT_EQ(Nom(d)->text(), autre.Nom);
        EXPECT_EQ(Texte(d)->toPlainText(), autre.Texte);
        Bouton(d, "BTNQuit");
    });
    Editer(r);
    QByteArray attendu = FichierFiches(26);
    attendu.replace(0, 650, Fiche("Nom 1", "Premi\xE8re"));
    attendu.replace(650, 650, Fiche(Ansi(autre.Nom), Ansi(autre.Texte)));
    attendu.replace(4 * 650, 650, Fiche(Ansi(autre.Nom), Ansi(autre.Texte)));
    EXPECT_EQ(Lire(francais), attendu);
}

namespace {

class EditeurEnJeu : public TestPartie::Jeu {
  protected:
    void SetUp() override {
        TestPartie::Jeu::SetUp();
        Ecrire(dossier + QStringLiteral("/VORLIA.INF"), FichierFiches(26));
    }
    static void Quitter(Repondeur& r, std::function<void()> verifier) {
        // The check is captured by value because it runs later, when the editor opens, after
        // Quitter has returned. It comes before the click on BTNQuit, so it sees the game as it
        // stands under the open editor.
        r.Etape([verifier](QWidget* d) {
            ASSERT_EQ(d->objectName(), QStringLiteral("Edition"));
            EXPECT_EQ(Montree(d), QStringLiteral("Nom 1|Texte 1"));
            verifier();
            Bouton(d, "BTNQuit");
        });
    }
};

} // namespace

TEST_F(EditeurEnJeu, PendantUnePartieRefuserLAbandonOuvreQuandMemeLEditeur) {
    Ouvrir();
    NouvellePartie("NiveauDifficile", 8);
    ClicCapitale(Autre());
    const QString score = Chiffres();
    Repondeur r;
    // Answering No keeps the game but does not hold back the editor, so its step follows the
    // question directly.
    r.Boite(QMessageBox::No);
    Quitter(r, [] { EXPECT_EQ(EtapeEnCours, Mode::Cantons); });
    ecran->MenuFerlimo->trigger();
    r.Verifier();
    EXPECT_EQ(r.Textes, QStringList{Textes[32]});
    // The game goes on beneath, with its question and score.
    EXPECT_EQ(EtapeEnCours, Mode::Cantons);
    EXPECT_FALSE(AucuneReponse);
    EXPECT_EQ(CantonDemande(), 8);
    EXPECT_EQ(Chiffres(), score);
    EXPECT_EQ(NombreScores[3], 0);
}

TEST_F(EditeurEnJeu, PendantUnePartieAccepterLAbandonClasseLaPartieAvantLEditeur) {
    Ouvrir();
    NouvellePartie("NiveauMoyen", 3);
    ClicCapitale(3);
    Repondeur r;
    r.Boite(QMessageBox::Yes);
    // After Yes come a second box and the score window, and the editor opens only when that window
    // is closed. The steps must be queued in this order.
    r.Boite();
    r.Etape([](QWidget* d) {
        ASSERT_EQ(d->objectName(), QStringLiteral("AffichageScores"));
        d->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    });
    Quitter(r, [this] {
        EXPECT_EQ(EtapeEnCours, Mode::Repos);
        EXPECT_FALSE(CartePleineLargeur);
        EXPECT_FALSE(Plateforme::Visible(ecran->rond[3]));
    });
    ecran->MenuFerlimo->trigger();
    r.Verifier();
    EXPECT_EQ(r.Textes, (QStringList{Textes[32], Textes[41]}));
    EXPECT_EQ(NombreScores[2], 1);
    // Entries are counted from 1 within a level. The abandoned game is the only one in its list,
    // so it stands first even with a score below zero.
    EXPECT_LT(MeilleursScores[2][1].Score, 0);
    EXPECT_EQ(EtapeEnCours, Mode::Repos);
}

TEST_F(EditeurEnJeu, HorsPartieLEditeurSOuvreSansQuestion) {
    Ouvrir();
    Repondeur r;
    Quitter(r, [] {});
    ecran->MenuFerlimo->trigger();
    r.Verifier();
}

// Each opening lays the main window out again: in a long session it must
// neither grow the window nor leave anything behind.
TEST_F(EditeurEnJeu, DesOuverturesRepeteesLaissentLaFenetrePrincipaleCommeElleEtait) {
    Ouvrir();
    auto releve = [this] {
        return std::vector<qsizetype>{ecran->width(),
                                      ecran->height(),
                                      HauteurFenetre,
                                      LargeurFenetre,
                                      ecran->findChildren<QObject*>().size(),
                                      QApplication::topLevelWidgets().size(),
                                      static_cast<qsizetype>(Plateforme::Fenetres().size())};
    };
    auto ouverture = [this] {
        Repondeur r;
        Quitter(r, [] {});
        ecran->MenuFerlimo->trigger();
        r.Verifier();
        Attendre();
    };
    ouverture();
    // The reference is taken after the first opening, so anything created once and then kept does
    // not count as growth. The five that follow must leave the sizes and the object counts exactly
    // the same.
    const auto apresLaPremiere = releve();
    for (int k = 0; k < 5; ++k) ouverture();
    EXPECT_EQ(releve(), apresLaPremiere);
}

TEST_F(EditeurEnJeu, LeDossierDesFichesPendantUnePartieLaLaisseContinuer) {
    Ouvrir();
    NouvellePartie("NiveauDifficile", 8);
    ClicCapitale(Autre());
    const QString score = Chiffres();
    const QString neuf = dossier + QStringLiteral("/fiches");
    ASSERT_TRUE(QDir().mkdir(neuf));
    Repondeur r;
    r.Etape([neuf](QWidget* d) {
        ASSERT_EQ(d->objectName(), QStringLiteral("ParamétrageRépertoires"));
        EXPECT_EQ(ContexteDialogue, Contexte::DossierInformation);
        // The cast is unchecked: findChild only guarantees a QListWidget, so the child of this
        // name has to be a ListeDossiers.
        auto* liste = static_cast<Plateforme::ListeDossiers*>(
            d->findChild<QListWidget*>(QStringLiteral("Répertoire")));
        ASSERT_TRUE(liste->SetPath(neuf));
        d->findChild<QPushButton*>(QStringLiteral("BoutonOK"))->click();
    });
    ecran->MenuInf->trigger();
    r.Verifier();
    EXPECT_EQ(RepertoireInformation, neuf);
    // Choosing the folder updates the file path at once, even though the new folder is still
    // empty, and the game keeps its question and its score.
    EXPECT_EQ(CheminFichierInfo[1], neuf + QStringLiteral("/VORLIA.INF"));
    EXPECT_EQ(EtapeEnCours, Mode::Cantons);
    EXPECT_EQ(CantonDemande(), 8);
    EXPECT_EQ(Chiffres(), score);
}

// Opening and quitting the editor lays the main window out again, from idle
// and from revision: its client area keeps the size of the first layout.
TEST_F(EditeurEnJeu, LesAllersEtRetoursGardentLaTailleDeLaFenetrePrincipale) {
    Ouvrir();
    EcranPrincipal* e = ecran.get();
    const QSize client(Plateforme::ScaleWidth(e), Plateforme::ScaleHeight(e));
    const std::int16_t hauteur = HauteurFenetre;
    const std::int16_t largeur = LargeurFenetre;
    // A height of zero would mean that no layout had taken place, and the comparisons below would
    // then hold without proving anything.
    ASSERT_NE(hauteur, 0);
    for (const bool revision : {false, true}) {
        for (int k = 1; k <= 3; ++k) {
            SCOPED_TRACE(testing::Message() << (revision ? "revision " : "idle ") << k);
            if (revision) {
                Repondeur m;
                // Entering revision opens a message box, which has its own script, finished before
                // the editor's begins.
                m.Boite();
                e->MenuRévision->trigger();
                m.Verifier();
                ASSERT_EQ(EtapeEnCours, Mode::Revision);
            }
            Repondeur r;
            Quitter(r, [] {});
            e->MenuFerlimo->trigger();
            r.Verifier();
            EXPECT_EQ(QSize(Plateforme::ScaleWidth(e), Plateforme::ScaleHeight(e)), client);
            EXPECT_EQ(HauteurFenetre, hauteur);
            EXPECT_EQ(LargeurFenetre, largeur);
            // The score box must still end 10 units above the bottom of the client area, which
            // shows that the contents were laid out for this height and not only that the window
            // kept it.
            EXPECT_EQ(Plateforme::Top(e->BoîteScore) + Plateforme::Height(e->BoîteScore) + 10,
                      client.height());
        }
    }
}
