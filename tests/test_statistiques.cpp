/*
 * Checks how lost points are ranked, coloured, shown and exported, first on state set by hand and
 * then at the end of a played game. The tests write into the shared canton table, sort it or let
 * the window sort it, and compare the labels or the bytes of the exported file with expected
 * values. The windows are modal, so a test queues its answers in a Repondeur before it makes the
 * call that opens them. The path of the export follows CheminApplication, which the fixtures point
 * at a temporary folder. Texts are compared with the loaded Textes table, so most checks follow
 * the current language.
 */
#include "platform/Controles.h"
#include "platform/Couleur.h"
#include "platform/Fenetre.h"
#include "platform/Fichiers.h"
#include "storage/Registre.h"
#include "tests/test_partie_ecran_outils.h"
#include "windows/AffichageScores.h"
#include "windows/Stats.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

using namespace TestPartie;

namespace {

// The colour of a cell that is neither a success nor a failure: stage not played, canton excluded
// and not found, or found after points were lost.
constexpr std::int32_t Neutre = Plateforme::CouleurBarreDefilement;
// In stage order, but counted from 0: stage 1 is at index 0, hence the `etape - 1` in Cellule.
const QStringList NomsColonnes = {QStringLiteral("PertePays"), QStringLiteral("PerteCapitales"),
                                  QStringLiteral("PerteDrapeaux"), QStringLiteral("PertePlaques")};

// Labels are found by object name, the column followed by the row in brackets, as in
// "PertePays(3)". The row is a place in the window, not a canton number. A missing label is
// reported with its name before the null pointer is returned.
QLabel* Cellule(QWidget* d, const QString& colonne, int i) {
    auto* l = d->findChild<QLabel*>(QStringLiteral("%1(%2)").arg(colonne).arg(i));
    EXPECT_NE(l, nullptr) << colonne.toStdString() << i;
    return l;
}
// The same lookup by stage, 1 to 4: stage 3, row 2 gives "PerteDrapeaux(2)".
QLabel* Cellule(QWidget* d, int etape, int i) {
    return Cellule(d, NomsColonnes[etape - 1], i);
}
// Reads the colour from the label's palette, not from painted pixels, so the result doesn't depend
// on rendering.
QColor Fond(const QLabel* l) {
    return l->palette().color(QPalette::Window);
}
QScrollBar* Barre(QWidget* d) {
    return d->findChild<QScrollBar*>(QStringLiteral("BarreVerticale"));
}
void Fermer(QWidget* d) {
    d->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
}
// The timer has the window as its context, so the click is dropped if the window is destroyed
// first. The test must queue a Boite() next for the message, then another step for the window that
// is active again afterwards.
void Exporter(QWidget* d) {
    // The export's message is modal: let the step return first.
    QTimer::singleShot(
        0, d, [d] { d->findChild<QPushButton*>(QStringLiteral("BoutonSauvegarde"))->click(); });
}

// Works without the main window: the tests fill the globals themselves and call the statistics
// functions directly.
class Statistiques : public ::testing::Test {
  protected:
    // EtatInitial comes first, so that the values set here and in the tests are not overwritten by
    // it. The screen size is fixed because one test computes the centred position from it: (1280 -
    // 550) / 2 = 365 and (1024 - 475) / 2 = 274.
    void SetUp() override {
        EtatInitial();
        LargeurEcran = 1280;
        HauteurEcran = 1024;
        CheminApplication = DossierTemporaire(QStringLiteral("application"));
        Chemin = CheminComplet(CheminApplication, FichierStatistiques);
    }
    // The simulated write failure is global state; it is reset after each test so that it can't
    // reach the next one.
    void TearDown() override { Plateforme::SimulerPanneRemplacement(-1); }
    // The window, given to `etapes` and then closed.
    void Ouvrir(const std::function<void(QWidget*)>& etapes) {
        // The step is queued before the call, because AffichageStatistiques returns only once the
        // window has been closed, and it is the step that closes it.
        Repondeur r;
        r.Etape([&](QWidget* d) {
            ASSERT_EQ(d->objectName(), QStringLiteral("Stats"));
            etapes(d);
            Fermer(d);
        });
        AffichageStatistiques();
        r.Verifier();
    }
    // Gives an empty array when the file can't be opened. Tests that compare two exports therefore
    // first assert that the earlier one isn't empty, or two failed reads would count as equal.
    static QByteArray Lire(const QString& chemin) {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Names of at most 10 characters, the longest exactly 10.
    static void NomsCourts() {
        // Gives Pays01 to Pays26, zero-padded to two digits. It overwrites every name, so a test
        // that wants a special one must set it afterwards.
        for (int i = 1; i <= NombreCantons; ++i)
            DonneesPays[i].Nom = QStringLiteral("Pays%1").arg(i, 2, 10, QChar(u'0'));
        // The ü takes two bytes in UTF-8 but one in Windows-1252, so this name shows whether the
        // export pads by characters in the right encoding.
        DonneesPays[26].Nom = QStringLiteral("Zürichsee1");
    }
    // Index 0 holds the total that the sort uses, 1 to 4 the points of each stage. Deriving the
    // total here keeps the two in step: Pertes(7, 0, 21, 1, 4) stores {26, 0, 21, 1, 4}.
    static void Pertes(int canton, std::int32_t p1, std::int32_t p2, std::int32_t p3,
                       std::int32_t p4) {
        DonneesPays[canton].Pertes = {p1 + p2 + p3 + p4, p1, p2, p3, p4};
    }
    // Computed once in SetUp; it doesn't follow a test that changes CheminApplication later.
    QString Chemin;
};

} // namespace

TEST_F(Statistiques, LeTriParTotalPuisParNumero) {
    // With equal totals everywhere the canton number decides, so the order is 1 to 26.
    TriPertes();
    for (int p = 1; p <= NombreCantons; ++p) EXPECT_EQ(OrdrePertes[p], p);
    DonneesPays[5].Pertes[0] = 10;
    DonneesPays[3].Pertes[0] = 10;
    DonneesPays[20].Pertes[0] = 50;
    DonneesPays[26].Pertes[0] = 11;
    DonneesPays[1].Pertes[0] = -5; // compared as signed numbers
    DonneesPays[2].Pertes[0] = std::numeric_limits<std::int32_t>::max();
    TriPertes();
    // Highest total first: the maximum, 50, 11, then the two tens with canton 3 before 5. The
    // twenty cantons at zero follow by number, and -5 comes last; compared as unsigned it would be
    // near the top.
    std::vector<int> attendu = {2, 20, 26, 3, 5};
    for (int i = 4; i <= 25; ++i)
        if (i != 5 && i != 20) attendu.push_back(i);
    attendu.push_back(1);
    for (int p = 1; p <= NombreCantons; ++p) EXPECT_EQ(OrdrePertes[p], attendu[p - 1]) << p;
}

TEST_F(Statistiques, LesCouleursDesCellules) {
    // Each place from index 1 holds the stage played there, 0 for none. Stages 2 and 4 don't
    // appear, so their cells must be neutral whatever the canton's state.
    OrdreEtapes = {0, 3, 1, 0, 0}; // flags, then cantons; capitals and plates not played
    auto& d = DonneesPays;
    d[1].TrouveEtape[1] = true; // at the first try
    d[2].TrouveEtape[1] = true; // after wrong clicks
    d[2].Pertes[1] = 5;
    d[3].Pertes[1] = 255; // with help, or never
    d[4].Exclu = true;
    d[4].Pertes[1] = 0;
    d[5].TrouveEtape[3] = true;
    d[6].Exclu = true; // excluded yet marked found: green all the same
    d[6].TrouveEtape[1] = true;
    struct Cas {
        std::int16_t etape, canton;
        std::int32_t couleur;
    };
    // For a stage that was played, a canton found is green without points and neutral with some;
    // one not found is red, or neutral if excluded. Canton 5 in stage 1 is red with no points at
    // all: not being found decides, not the figure.
    for (const Cas c :
         {Cas{1, 1, Plateforme::Vert}, Cas{1, 2, Neutre}, Cas{1, 3, Plateforme::Rouge},
          Cas{3, 3, Plateforme::Rouge}, Cas{2, 3, Neutre}, Cas{4, 3, Neutre}, Cas{1, 4, Neutre},
          Cas{3, 4, Neutre}, Cas{2, 4, Neutre}, Cas{3, 5, Plateforme::Vert},
          Cas{1, 5, Plateforme::Rouge}, Cas{1, 6, Plateforme::Vert}, Cas{3, 6, Neutre}})
        EXPECT_EQ(CouleurPerte(c.etape, c.canton), c.couleur) << c.etape << " " << c.canton;

    // The window shows them, in the table's order.
    Pertes(3, 255, 0, 3, 0);
    // The totals of 258 and 5 put cantons 3 and 2 in rows 1 and 2. The others have zero and follow
    // by number, so canton 1 is in row 3 and canton 4 in row 4.
    Pertes(2, 5, 0, 0, 0);
    Ouvrir([](QWidget* w) {
        EXPECT_EQ(Cellule(w, QStringLiteral("NomPays"), 1)->text(), DonneesPays[3].Nom);
        EXPECT_EQ(Cellule(w, 1, 1)->text(), QStringLiteral("255"));
        EXPECT_EQ(Fond(Cellule(w, 1, 1)), QColor(255, 0, 0));
        EXPECT_EQ(Fond(Cellule(w, 2, 1)), Plateforme::CouleurValeur(Neutre));
        EXPECT_EQ(Fond(Cellule(w, 3, 1)), QColor(255, 0, 0));
        EXPECT_EQ(Cellule(w, 3, 1)->text(), QStringLiteral("3"));
        EXPECT_EQ(Cellule(w, QStringLiteral("NomPays"), 2)->text(), DonneesPays[2].Nom);
        EXPECT_EQ(Cellule(w, 1, 2)->text(), QStringLiteral("5"));
        EXPECT_EQ(Fond(Cellule(w, 1, 2)), Plateforme::CouleurValeur(Neutre));
        // Then canton 1, found at the first try in stage 1 only.
        EXPECT_EQ(Cellule(w, QStringLiteral("NomPays"), 3)->text(), DonneesPays[1].Nom);
        EXPECT_EQ(Fond(Cellule(w, 1, 3)), QColor(0, 255, 0));
        EXPECT_EQ(Cellule(w, 1, 3)->text(), QStringLiteral("0"));
        EXPECT_EQ(Fond(Cellule(w, 3, 3)), QColor(255, 0, 0));
        EXPECT_EQ(Fond(Cellule(w, 4, 3)), Plateforme::CouleurValeur(Neutre));
        // The excluded canton 4: neutral everywhere.
        for (int s = 1; s <= 4; ++s)
            EXPECT_EQ(Fond(Cellule(w, s, 4)), Plateforme::CouleurValeur(Neutre)) << s;
        // Were the neutral colour equal to red or green, the neutral checks above would prove
        // nothing.
        EXPECT_NE(Plateforme::CouleurValeur(Neutre), QColor(255, 0, 0));
        EXPECT_NE(Plateforme::CouleurValeur(Neutre), QColor(0, 255, 0));
    });
}

TEST_F(Statistiques, SansAucunPointLOrdreDesCantonsEtToutEnVert) {
    for (int i = 1; i <= NombreCantons; ++i)
        DonneesPays[i].TrouveEtape = {false, true, true, true, true};
    Ouvrir([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), Textes[152]);
        EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("Baratin"))->text(), Textes[148]);
        EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("EntêtePays"))->text(), Textes[149]);
        EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("EntêteCapitales"))->text(), Textes[150]);
        EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("EntêteDrapeaux"))->text(), Textes[151]);
        EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("EntêtePlaques"))->text(), Textes[166]);
        EXPECT_EQ(w->size(), QSize(550, 475));
        EXPECT_EQ(w->pos(), QPoint((1280 - 550) / 2, (1024 - 475) / 2));
        // The window shows 17 rows at a time; the labels for rows 18 to 26 exist but stay hidden.
        for (int i = 1; i <= 17; ++i) {
            EXPECT_TRUE(Cellule(w, QStringLiteral("NomPays"), i)->isVisible()) << i;
            EXPECT_EQ(Cellule(w, QStringLiteral("NomPays"), i)->text(), DonneesPays[i].Nom);
            for (int s = 1; s <= 4; ++s) {
                EXPECT_TRUE(Cellule(w, s, i)->isVisible());
                EXPECT_EQ(Cellule(w, s, i)->text(), QStringLiteral("0"));
                EXPECT_EQ(Fond(Cellule(w, s, i)), QColor(0, 255, 0)) << s << " " << i;
            }
        }
        for (int i = 18; i <= NombreCantons; ++i) {
            EXPECT_FALSE(Cellule(w, QStringLiteral("NomPays"), i)->isVisible()) << i;
            for (int s = 1; s <= 4; ++s) EXPECT_FALSE(Cellule(w, s, i)->isVisible());
        }
        EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("NomPays(27)")), nullptr);
        // Each column is stacked with its own heights.
        EXPECT_EQ(Cellule(w, QStringLiteral("NomPays"), 2)->y(),
                  (1920 + 255) / Plateforme::TwipsParPixelY());
        // Name rows are 255 twips apart, plate rows 252. The offset is summed in twips and
        // converted once, so rounding doesn't build up: row 11 lies at 1920 + 2520 = 4440 twips.
        EXPECT_EQ(Cellule(w, 4, 11)->y(), (1920 + 10 * 252) / Plateforme::TwipsParPixelY());
    });
}

TEST_F(Statistiques, LaBarreMontreLesPositions10A26) {
    // Every total is 100, so the order is by number, while the capitals column holds the canton's
    // own number. A row can thus be recognised by its name and by its figure.
    for (int i = 1; i <= NombreCantons; ++i) Pertes(i, 100 - i, i, 0, 0); // canton order
    Ouvrir([](QWidget* w) {
        QScrollBar* b = Barre(w);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->isVisible());
        EXPECT_EQ(b->minimum(), 0);
        // 26 cantons less 17 rows: value v shows positions v + 1 to v + 17, so 9 is the last
        // useful value.
        EXPECT_EQ(b->maximum(), 9);
        EXPECT_EQ(b->singleStep(), 1);
        EXPECT_EQ(b->pageStep(), 3);
        EXPECT_EQ(b->value(), 0);
        b->setValue(9);
        for (int i = 1; i <= 17; ++i) {
            EXPECT_EQ(Cellule(w, QStringLiteral("NomPays"), i)->text(), DonneesPays[9 + i].Nom);
            EXPECT_EQ(Cellule(w, 2, i)->text(), QString::number(9 + i));
        }
        // An arrow moves by one, the trough by three.
        b->triggerAction(QAbstractSlider::SliderSingleStepSub);
        // From 9 the arrow goes to 8, so row 1 shows position 9; the page step then goes to 5, and
        // row 1 shows position 6.
        EXPECT_EQ(Cellule(w, QStringLiteral("NomPays"), 1)->text(), DonneesPays[9].Nom);
        b->triggerAction(QAbstractSlider::SliderPageStepSub);
        EXPECT_EQ(Cellule(w, QStringLiteral("NomPays"), 1)->text(), DonneesPays[6].Nom);
        b->setValue(0);
        EXPECT_EQ(Cellule(w, QStringLiteral("NomPays"), 17)->text(), DonneesPays[17].Nom);
    });
}

TEST_F(Statistiques, LExportOctetPourOctet) {
    NomsCourts();
    DonneesPays[7].Nom = QStringLiteral("Sixlet");
    Pertes(7, 0, 21, 1, 4);
    // Total 10 against 26 for canton 7: these two take positions 1 and 2, and the 24 others follow
    // by number.
    Pertes(26, 1, 2, 3, 4);
    Repondeur r;
    r.Etape([](QWidget* d) { Exporter(d); });
    r.Boite();
    r.Etape([](QWidget* d) { Fermer(d); });
    AffichageStatistiques();
    r.Verifier();
    ASSERT_EQ(r.Textes.size(), 1);
    EXPECT_EQ(r.Textes[0], Textes[153] + Chemin);
    EXPECT_EQ(r.Titres[0], Textes[152]);
    EXPECT_EQ(r.Icones[0], QMessageBox::Information);

    const QByteArray f = Lire(Chemin);
    ASSERT_TRUE(f.endsWith("\r\n"));
    // Dropping the last line feed avoids an empty element at the end of the split; each line keeps
    // its carriage return, which the loop checks. The 33 lines are 7 of heading and one for each
    // of the 26 cantons.
    const QList<QByteArray> lignes = f.chopped(1).split('\n');
    ASSERT_EQ(lignes.size(), 33);
    for (const QByteArray& l : lignes) EXPECT_TRUE(l.endsWith('\r')) << l.constData();
    // Takes line numbers from 1 and removes the carriage return.
    auto ligne = [&](int n) { return lignes[n - 1].chopped(1); };
    EXPECT_EQ(ligne(1), Plateforme::VersAnsi(Textes[154]));
    EXPECT_EQ(ligne(2), QByteArray(10, '-'));
    EXPECT_EQ(ligne(3), QByteArray());
    EXPECT_EQ(ligne(4), Plateforme::VersAnsi(Textes[110] + QStringLiteral(", ") + Textes[0]));
    EXPECT_EQ(ligne(4), QByteArray("Les cantons vorlias , Version 6.07 du 30/07/2008"));
    EXPECT_EQ(ligne(5), QByteArray(10, '-'));
    EXPECT_EQ(ligne(6), QByteArray());
    EXPECT_EQ(ligne(7), QByteArray(15, ' ') + "\tCantons/Chefs-lieux/Drapeaux/Plaques");
    // The name is padded to 15 characters. The first figure follows its tab directly, the other
    // three have one filler character after the tab.
    EXPECT_EQ(ligne(8), QByteArray("Sixlet") + QByteArray(9, ' ') + "\t0\t 21\t 1\t 4");
    // Windows-1252, one byte per character.
    EXPECT_EQ(ligne(9), QByteArray("Z\xFCrichsee1") + QByteArray(5, ' ') + "\t1\t 2\t 3\t 4");
    // Then the others in canton order; every fourth position with hyphens.
    EXPECT_EQ(ligne(10), QByteArray("Pays01") + QByteArray(9, ' ') + "\t0\t 0\t 0\t 0");
    // Position 4: hyphens replace both the padding of the name and the filler before the last
    // three figures.
    EXPECT_EQ(ligne(11), QByteArray("Pays02") + QByteArray(9, '-') + "\t0\t-0\t-0\t-0");
    int separateurs = 0;
    for (int n = 8; n <= 33; ++n) {
        // Position p is on line p + 7, so the hyphenated lines are 11, 15, 19, 23, 27 and 31, six
        // in all. "-\t" tests the padding side and "\t-" the figure side, so both must agree.
        const bool separateur = (n - 7) % 4 == 0;
        separateurs += lignes[n - 1].contains("\t-") ? 1 : 0;
        EXPECT_EQ(lignes[n - 1].contains("-\t"), separateur) << n;
    }
    EXPECT_EQ(separateurs, 6);
    // Canton 25 closes the list because 26 has moved up to position 2.
    EXPECT_EQ(ligne(33), QByteArray("Pays25") + QByteArray(9, ' ') + "\t0\t 0\t 0\t 0");
}

TEST_F(Statistiques, UnSecondExportRemplaceLePremier) {
    NomsCourts();
    DonneesPays[7].Nom = QStringLiteral("Sixlet");
    Pertes(7, 0, 21, 1, 4);
    // EnregistrementStatistiques is called directly here and writes in the order already computed;
    // the window does its own sorting when it opens.
    TriPertes();
    {
        Repondeur r;
        r.Boite();
        EnregistrementStatistiques();
    }
    const QByteArray premier = Lire(Chemin);
    ASSERT_FALSE(premier.isEmpty());
    // Three costlier cantons put it at position 4.
    Pertes(1, 100, 0, 0, 0);
    Pertes(2, 90, 0, 0, 0);
    Pertes(3, 80, 0, 0, 0);
    Repondeur r;
    r.Etape([](QWidget* d) { Exporter(d); });
    r.Boite();
    r.Etape([](QWidget* d) { Fermer(d); });
    AffichageStatistiques();
    r.Verifier();
    const QByteArray second = Lire(Chemin);
    EXPECT_NE(second, premier);
    // Totals of 100, 90 and 80 come before Sixlet's 26, so it moves from position 1 to 4 and its
    // padding changes from spaces to hyphens.
    EXPECT_TRUE(second.contains("\r\nSixlet---------\t0\t-21\t-1\t-4\r\n"));
    EXPECT_TRUE(second.contains("\r\nPays01         \t100\t 0\t 0\t 0\r\n"));
    // The space-padded line of the first export must be gone: the file is replaced, not appended
    // to.
    EXPECT_FALSE(second.contains("Sixlet         "));
    // The folder lists this one file and nothing else, so no temporary file is left behind.
    EXPECT_EQ(QDir(CheminApplication).entryList(QDir::Files | QDir::Hidden),
              QStringList{FichierStatistiques});
}

TEST_F(Statistiques, UnExportManqueLeDitEtGardeLAncienFichier) {
    NomsCourts();
    {
        Repondeur r;
        r.Boite();
        EnregistrementStatistiques();
    }
    const QByteArray ancien = Lire(Chemin);
    ASSERT_FALSE(ancien.isEmpty());
    // The figures change after the first export, so a write that went through would give different
    // bytes; equality below shows that the old file was kept.
    Pertes(7, 0, 21, 1, 4);
    TriPertes();
    // The path is a parameter because the warning must name the file that was tried, and that
    // changes with CheminApplication.
    auto echec = [&](const QString& chemin) {
        Repondeur r;
        r.Boite();
        EnregistrementStatistiques();
        r.Verifier();
        ASSERT_EQ(r.Textes.size(), 1);
        EXPECT_EQ(r.Textes[0], Textes[172] + chemin);
        EXPECT_EQ(r.Titres[0], Textes[46]);
        EXPECT_EQ(r.Icones[0], QMessageBox::Warning);
    };
    // The disk gives up half-way: the previous export stays whole.
    Plateforme::SimulerPanneRemplacement(40);
    echec(Chemin);
    EXPECT_EQ(Lire(Chemin), ancien);
    EXPECT_EQ(QDir(CheminApplication).entryList(QDir::Files | QDir::Hidden),
              QStringList{FichierStatistiques});
    // A folder that does not exist, and a folder in the file's place.
    const QString absent = CheminApplication + QStringLiteral("/absent");
    CheminApplication = absent;
    echec(CheminComplet(absent, FichierStatistiques));
    const QString occupe = DossierTemporaire(QStringLiteral("occupe"));
    // A folder bearing the export's name can't be replaced by a file; the last check makes sure
    // that it is still a folder.
    QDir(occupe).mkdir(FichierStatistiques);
    CheminApplication = occupe;
    echec(CheminComplet(occupe, FichierStatistiques));
    EXPECT_TRUE(QFileInfo(CheminComplet(occupe, FichierStatistiques)).isDir());
}

TEST_F(Statistiques, LExportEnAllemand) {
    Langue = 2;
    // Texts and canton names are loaded separately, so both must be reloaded after the change of
    // language.
    ChargementTextes();
    ChargementPays();
    TriPertes();
    Repondeur r;
    r.Boite();
    EnregistrementStatistiques();
    const QByteArray f = Lire(Chemin);
    EXPECT_TRUE(f.startsWith(Plateforme::VersAnsi(Textes[154]) + "\r\n"));
    EXPECT_TRUE(f.contains(Plateforme::VersAnsi(Textes[72] + u'/' + Textes[73] + u'/' + Textes[74] +
                                                u'/' + Textes[162])));
    EXPECT_TRUE(f.contains(Plateforme::VersAnsi(DonneesPays[1].Nom)));
    EXPECT_EQ(r.Textes.value(0), Textes[153] + Chemin);
}

TEST_F(Statistiques, LeBoutonDuTopTen) {
    // No game is played here, so the flag that shows the button is set by hand.
    AfficherBoutonStats = true;
    Repondeur r;
    r.Etape([](QWidget* d) {
        ASSERT_EQ(d->objectName(), QStringLiteral("AffichageScores"));
        auto* b = d->findChild<QPushButton*>(QStringLiteral("BoutonStatistiques"));
        ASSERT_TRUE(b->isVisible());
        // The click opens another modal window and would not return until that one closes;
        // deferring it lets this step end so that the next can answer.
        QTimer::singleShot(0, b, [b] { b->click(); });
    });
    r.Etape([](QWidget* d) {
        ASSERT_EQ(d->objectName(), QStringLiteral("Stats"));
        // Over the top-ten window, which stays open beneath it.
        EXPECT_NE(Plateforme::DerniereFenetre(QStringLiteral("AffichageScores")), nullptr);
        EXPECT_TRUE(d->parentWidget() && d->parentWidget()->isVisible());
        Fermer(d);
    });
    // Closing the statistics makes the top ten the active window again, so it needs a second step
    // of its own.
    r.Etape([](QWidget* d) {
        ASSERT_EQ(d->objectName(), QStringLiteral("AffichageScores"));
        Fermer(d);
    });
    ConsultationScores(1);
    r.Verifier();
    EXPECT_EQ(Plateforme::DerniereFenetre(QStringLiteral("Stats")), nullptr);
}

namespace {

// Built on Jeu, so that the points come from clicks in the real main window instead of being
// written into the table.
class StatistiquesDePartie : public Jeu {};

} // namespace

TEST_F(StatistiquesDePartie, ApresUnePartieLeTopTenOuvreLesStatistiques) {
    Ouvrir();
    CheminApplication = DossierTemporaire(QStringLiteral("application"));
    NouvellePartie("NiveauFacile", 5);
    const int faux = Autre();
    ClicCapitale(faux);
    ClicCapitale(faux); // 1 + 4 points charged to canton 5 in stage 1
    {
        Repondeur r;
        // These boxes take indexes 0 to 3 of the recorded texts, which is why the export's message
        // is read at index 4 below.
        for (int k = 0; k < 4; ++k) r.Boite(); // three stage changes, the ranking
        r.Etape([](QWidget* d) {
            ASSERT_EQ(d->objectName(), QStringLiteral("AffichageScores"));
            auto* b = d->findChild<QPushButton*>(QStringLiteral("BoutonStatistiques"));
            ASSERT_TRUE(b->isVisible());
            QTimer::singleShot(0, b, [b] { b->click(); });
        });
        r.Etape([](QWidget* d) {
            ASSERT_EQ(d->objectName(), QStringLiteral("Stats"));
            EXPECT_EQ(Cellule(d, QStringLiteral("NomPays"), 1)->text(), DonneesPays[5].Nom);
            EXPECT_EQ(Cellule(d, 1, 1)->text(), QStringLiteral("5"));
            // Canton 5 was found in the end but at the cost of points, so its cell is neutral, not
            // red.
            EXPECT_EQ(Fond(Cellule(d, 1, 1)), Plateforme::CouleurValeur(Neutre));
            for (int s = 2; s <= 4; ++s) EXPECT_EQ(Fond(Cellule(d, s, 1)), QColor(0, 255, 0)) << s;
            // Then every other canton in number order, found at the first try.
            int i = 2;
            // Canton 5 holds row 1, so cantons 1 to 4 are one row down, in rows 2 to 5; from
            // canton 6 on, row and number coincide.
            for (int c = 1; c <= 17; ++c) {
                if (c == 5) continue;
                if (i > 17) break;
                EXPECT_EQ(Cellule(d, QStringLiteral("NomPays"), i)->text(), DonneesPays[c].Nom);
                for (int s = 1; s <= 4; ++s) {
                    EXPECT_EQ(Cellule(d, s, i)->text(), QStringLiteral("0"));
                    EXPECT_EQ(Fond(Cellule(d, s, i)), QColor(0, 255, 0));
                }
                ++i;
            }
            Exporter(d);
        });
        r.Boite();
        r.Etape([](QWidget* d) {
            ASSERT_EQ(d->objectName(), QStringLiteral("Stats"));
            Fermer(d);
        });
        r.Etape([](QWidget* d) {
            ASSERT_EQ(d->objectName(), QStringLiteral("AffichageScores"));
            Fermer(d);
        });
        int clics = 0;
        // All answers are queued before this loop, since the clicks themselves raise the boxes and
        // windows. The limit of 200 ends the loop if the game never does.
        while (EtapeEnCours >= Mode::Cantons && EtapeEnCours <= Mode::Plaques && clics++ < 200)
            ClicCapitale(CantonDemande());
        r.Verifier();
        // 26 cantons in 4 stages, one right click each. The two wrong clicks came before the loop,
        // and the counter isn't advanced when the stage test fails first.
        EXPECT_EQ(clics, 104);
        EXPECT_EQ(r.Textes.value(4),
                  Textes[153] + CheminComplet(CheminApplication, FichierStatistiques));
    }
    QFile f(CheminComplet(CheminApplication, FichierStatistiques));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray export_ = f.readAll();
    EXPECT_TRUE(export_.contains("\r\n" + Plateforme::VersAnsi(DonneesPays[5].Nom)));
    // The five points of the two wrong clicks, all in stage 1, reach the file unchanged.
    EXPECT_TRUE(export_.contains("\t5\t 0\t 0\t 0\r\n"));
    // After the next set-up the score menus no longer offer the statistics.
    Repondeur s;
    s.Etape([](QWidget* d) {
        EXPECT_TRUE(d->findChild<QPushButton*>(QStringLiteral("BoutonStatistiques"))->isHidden());
        Fermer(d);
    });
    // Opens the ranking from the score menu rather than at the end of a game, the case in which
    // the button must be hidden.
    ecran->ScoreFacile->trigger();
    s.Verifier();
}
