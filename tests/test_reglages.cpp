/*
 * Checks the start-up that reads the settings, and what it does besides: the notice about newer
 * versions, the silencing of the system's box sounds and the removal of files left by interrupted
 * writes. Each test prepares a store, calls LectureReglages and looks at the globals it fills and
 * the values it writes back. The fixture fixes the date at 19/12/2026 and gives each test a new
 * store and application folder. RestaurationSonsSysteme is the end of a run, and leaving it out
 * before a reload imitates a killed process.
 */
#include "engine/Communs.h"
#include "engine/Textes.h"
#include "platform/Horloge.h"
#include "platform/Registre.h"
#include "platform/Son.h"
#include "platform/TableChaines.h"
#include "storage/MisesAJour.h"
#include "storage/Registre.h"
#include "storage/Reglages.h"
#include "storage/SonsSysteme.h"
#include "tests/Outils.h"
#include "windows/APropos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

const QString P = CleProduit;
const QString F = CleFamille;
// Ends with a separator, so that an event name and its .current subkey can be appended directly.
const QString Sons = QStringLiteral("HKEY_CURRENT_USER\\AppEvents\\Schemes\\Apps\\.Default\\");

class Reglages : public ::testing::Test {
  protected:
    // The settings live in globals, so they are emptied here, and a value seen after
    // LectureReglages was put there by that call.
    void SetUp() override {
        NouveauRegistre();
        Plateforme::FixerHorloge(QDateTime(QDate(2026, 12, 19), QTime(10, 0, 0)));
        application = DossierTemporaire(QStringLiteral("app"));
        CheminApplication = application;
        Langue = 0;
        Joueur.clear();
        RepertoireSauvegarde.clear();
        RepertoireInformation.clear();
        FichierParametrage.clear();
    }
    // Start-up silences the box sounds and keeps state about it, so they are given back here even
    // when a test stops early. The clock then leaves its fixed date.
    void TearDown() override {
        RestaurationSonsSysteme();
        Plateforme::FixerHorloge(std::nullopt);
    }
    // A store as a previous run of this version left it.
    void DejaInstalle(const QString& date) {
        // The same text as the running version, so that start-up sees neither a first run nor an
        // upgrade.
        EcrireRegistre(P, QStringLiteral("version"), Plateforme::Chaine(1000));
        EcrireRegistre(P, QStringLiteral("langue"), QStringLiteral("1"));
        EcrireRegistre(P, QStringLiteral("joueur"), QStringLiteral("Léa"));
        EcrireRegistre(P, QStringLiteral("répertoire"), application + u'/');
        EcrireRegistre(P, QStringLiteral("fichier de lancement"),
                       application + QStringLiteral("/VORLIA.SCS"));
        EcrireRegistre(P, QStringLiteral("répertoire information"), application);
        EcrireRegistre(F, QStringLiteral("date"), date);
    }
    QString application;
};

// A file in a folder, and whether the start-up must remove it.
struct Reste {
    QString dossier;
    QString nom;
    bool supprime;
};

// Each file written, the settings read, then only those to remove gone and
// the others as they were.
void RestesApresDemarrage(const std::vector<Reste>& restes) {
    for (const Reste& c : restes) {
        QFile f(c.dossier + u'/' + c.nom);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("contenu");
    }
    // No box is arranged, so these starts must pass without one.
    Repondeur r;
    LectureReglages();
    r.Verifier();
    for (const Reste& c : restes) {
        SCOPED_TRACE(c.nom.toStdString());
        QFile f(c.dossier + u'/' + c.nom);
        EXPECT_EQ(f.exists(), !c.supprime);
        // The content is compared as well, since a file emptied or replaced would still exist.
        if (!c.supprime) {
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), QByteArray("contenu"));
        }
    }
}

} // namespace

// With an empty store the defaults are written: French, no player, the application folder and
// today's date.
TEST_F(Reglages, PremierLancement) {
    Repondeur r;
    r.Boite(); // every first run shows the newer-versions notice
    LectureReglages();
    r.Verifier();
    ASSERT_EQ(r.Titres.size(), 1);
    EXPECT_EQ(r.Titres[0], Textes[124]);
    EXPECT_EQ(ValeurRegistre(P, QStringLiteral("version")), Plateforme::Chaine(1000));
    EXPECT_EQ(ValeurRegistre(P, QStringLiteral("langue")), QStringLiteral("1"));
    EXPECT_EQ(ValeurRegistre(P, QStringLiteral("joueur")), QString());
    EXPECT_EQ(ValeurRegistre(P, QStringLiteral("répertoire")), application + u'/');
    EXPECT_EQ(ValeurRegistre(P, QStringLiteral("fichier de lancement")),
              application + QStringLiteral("/VORLIA.SCS"));
    EXPECT_EQ(ValeurRegistre(P, QStringLiteral("répertoire information")), application + u'/');
    EXPECT_EQ(ValeurRegistre(F, QStringLiteral("date")), QStringLiteral("19/12/2026"));
    EXPECT_EQ(Langue, 1);
    // On a first run the global keeps the bare name although the store gets the full path. A later
    // start reads the full path back.
    EXPECT_EQ(FichierParametrage, QStringLiteral("VORLIA.SCS"));
    EXPECT_EQ(RepertoireSauvegarde, application + u'/');
    EXPECT_TRUE(ReglagesEnregistrables());
}

// An empty version counts as none, so the stored language 2 is not kept but replaced by the
// default 1.
TEST_F(Reglages, UneVersionVideVautUnPremierLancement) {
    DejaInstalle(QStringLiteral("18/12/2026"));
    EcrireRegistre(P, QStringLiteral("version"), QString());
    EcrireRegistre(P, QStringLiteral("langue"), QStringLiteral("2"));
    Repondeur r;
    r.Boite();
    LectureReglages();
    EXPECT_EQ(ValeurRegistre(P, QStringLiteral("langue")), QStringLiteral("1"));
    EXPECT_EQ(Langue, 1);
}

TEST_F(Reglages, DemarrageOrdinaireEnAllemand) {
    DejaInstalle(QStringLiteral("18/12/2026"));
    // The blank before the digit must not prevent the language from being read.
    EcrireRegistre(P, QStringLiteral("langue"), QStringLiteral(" 2"));
    Repondeur r; // no notice, no box at all
    LectureReglages();
    EXPECT_EQ(Langue, 2);
    EXPECT_EQ(Textes[72], QStringLiteral("Kantone"));
    EXPECT_EQ(Joueur, QStringLiteral("Léa"));
    EXPECT_EQ(RepertoireSauvegarde, application + u'/');
    // Start-up also makes the save folder the current one, which relative file names then depend
    // on.
    EXPECT_EQ(QDir::currentPath(), QDir(application).absolutePath());
    EXPECT_EQ(FichierParametrage, application + QStringLiteral("/VORLIA.SCS"));
    EXPECT_EQ(RepertoireInformation, application);
    // One day old, so there is no notice and the stored date stays. It is renewed only when the
    // notice is shown or the date cannot be used.
    EXPECT_EQ(ValeurRegistre(F, QStringLiteral("date")), QStringLiteral("18/12/2026"));
}

TEST_F(Reglages, LAvisRevientTousLesSoixanteJours) {
    struct Cas {
        QString date;
        bool avis;
        QString dateApres;
    };
    const QDate auj(2026, 12, 19);
    const QString il59 = Plateforme::TexteDate(auj.addDays(-59));
    const QString il60 = Plateforme::TexteDate(auj.addDays(-60));
    const QString demain = Plateforme::TexteDate(auj.addDays(1));
    // On 19/12/2026 the date 21/10/2026 is 59 days old and passes, while 20/10/2026 is 60 days old
    // and brings the notice. A date in the future is left alone. Text that is no date, or a day
    // that does not exist such as 31/02, is replaced by today's without a notice.
    for (const Cas& c : {Cas{il59, false, il59}, Cas{il60, true, QStringLiteral("19/12/2026")},
                         Cas{demain, false, demain},
                         Cas{QStringLiteral("pas une date"), false, QStringLiteral("19/12/2026")},
                         Cas{QStringLiteral("31/02/2026"), false, QStringLiteral("19/12/2026")}}) {
        NouveauRegistre();
        DejaInstalle(c.date);
        Repondeur r;
        if (c.avis) r.Boite();
        LectureReglages();
        r.Verifier();
        EXPECT_EQ(ValeurRegistre(F, QStringLiteral("date")), c.dateApres) << c.date.toStdString();
        // Ends this turn as a normal exit would, so the sounds silenced for one store do not carry
        // over to the next.
        RestaurationSonsSysteme();
    }
}

// The version is current, so this is no first run. The missing date is simply started from today.
TEST_F(Reglages, UneDateManquanteEstReecriteSansAvis) {
    EcrireRegistre(P, QStringLiteral("version"), Plateforme::Chaine(1000));
    EcrireRegistre(P, QStringLiteral("répertoire"), application);
    Repondeur r;
    LectureReglages();
    EXPECT_EQ(ValeurRegistre(F, QStringLiteral("date")), QStringLiteral("19/12/2026"));
}

// An upgrade keeps what belongs to the player, the language and the name, but moves the folders
// and the launch file back to the application folder. The date becomes today's without a notice,
// although the stored one is far older than sixty days.
TEST_F(Reglages, MiseAJourDeVersion) {
    DejaInstalle(QStringLiteral("01/01/2020"));
    EcrireRegistre(P, QStringLiteral("version"), QStringLiteral("Version 5.99 du 01/01/2005"));
    EcrireRegistre(P, QStringLiteral("langue"), QStringLiteral("2"));
    EcrireRegistre(P, QStringLiteral("répertoire"), QStringLiteral("/ailleurs/"));
    EcrireRegistre(P, QStringLiteral("fichier de lancement"), QStringLiteral("/ailleurs/X.SCS"));
    EcrireRegistre(P, QStringLiteral("répertoire information"), QStringLiteral("/ailleurs"));
    Repondeur r; // an upgrade shows no notice
    LectureReglages();
    EXPECT_EQ(ValeurRegistre(P, QStringLiteral("version")), Plateforme::Chaine(1000));
    EXPECT_EQ(Langue, 2);
    EXPECT_EQ(Joueur, QStringLiteral("Léa"));
    EXPECT_EQ(ValeurRegistre(P, QStringLiteral("répertoire")), application + u'/');
    EXPECT_EQ(FichierParametrage, application + QStringLiteral("/VORLIA.SCS"));
    EXPECT_EQ(RepertoireInformation, application + u'/');
    EXPECT_EQ(ValeurRegistre(F, QStringLiteral("date")), QStringLiteral("19/12/2026"));
}

TEST_F(Reglages, SansMagasinLeJeuTourneSurSesDefauts) {
    // /dev/null is not a folder, so nothing can be created under it, not even by root. The reload
    // makes the store take the new location.
    qputenv("VORLIA_REGISTRE", "/dev/null/registre");
    Plateforme::Registre::Recharger();
    Repondeur r;
    r.Boite();
    LectureReglages();
    r.Verifier();
    ASSERT_EQ(r.Textes.size(), 1);
    // The box names the location that failed, so the user can tell which store is meant.
    EXPECT_TRUE(r.Textes[0].contains(QStringLiteral("/dev/null/registre")));
    // The game still starts in French with its texts loaded, but knows that its settings cannot be
    // saved.
    EXPECT_FALSE(ReglagesEnregistrables());
    EXPECT_EQ(Langue, 1);
    EXPECT_EQ(Textes[0], Plateforme::Chaine(1000));
    EXPECT_EQ(FichierParametrage, QStringLiteral("VORLIA.SCS"));
}

TEST_F(Reglages, LangueHorsLimitesRevientAuFrancais) {
    // Values just outside 1 and 2, text, a negative number and a very large one must all lead to
    // French.
    for (const char* stockee : {"3", "0", "abc", "-4", "99999999"}) {
        NouveauRegistre();
        DejaInstalle(QStringLiteral("18/12/2026"));
        EcrireRegistre(P, QStringLiteral("langue"), QLatin1String(stockee));
        Repondeur r;
        LectureReglages();
        EXPECT_EQ(Langue, 1) << stockee;
        // One more than the number of texts because they are counted from 1 and element 0 holds
        // the version.
        EXPECT_EQ(static_cast<int>(Textes.size()), NombreTextes + 1);
        EXPECT_EQ(Textes[55], QStringLiteral("Fichier"));
        RestaurationSonsSysteme();
    }
}

TEST_F(Reglages, SonsDesBoitesCoupesPuisRendus) {
    const QString ex = Sons + QStringLiteral("SystemExclamation\\.current");
    const QString ast = Sons + QStringLiteral("SystemAsterisk\\.current");
    const QString hand = Sons + QStringLiteral("SystemHand\\.current");
    const QString q = Sons + QStringLiteral("SystemQuestion\\.current");
    // Longer than the 255 characters a normal read accepts.
    const QString long300(300, u'x');
    EcrireRegistre(ex, QString(), QStringLiteral("/sons/ex.wav"));
    EcrireRegistre(ast, QString(), QStringLiteral("/sons/ast.wav"));
    EcrireRegistre(hand, QString(), long300);
    // SystemQuestion has no key at all.
    DejaInstalle(QStringLiteral("18/12/2026"));
    Repondeur r;
    LectureReglages();
    // A sound is silenced by emptying its value, not by deleting it. The one that cannot be read
    // cannot be kept either, so it is left as it is, and a missing key is not created.
    EXPECT_EQ(ValeurRegistre(ex, QString()), QString());
    EXPECT_EQ(ValeurRegistre(ast, QString()), QString());
    EXPECT_EQ(ValeurRegistre(hand, QString()), QStringLiteral("<absente>")); // too long to read
    EXPECT_EQ(OuvertureCleRegistre(q), -1);

    // A box while silenced plays nothing from the scheme.
    Plateforme::Son::Enregistrer(true);
    // Forgets what was recorded earlier, so that the list covers only the boxes shown from here
    // on.
    Plateforme::Son::OublierJoues();
    r.Boite();
    AffichageAPropos();
    EXPECT_TRUE(Plateforme::Son::Joues().isEmpty());

    RestaurationSonsSysteme();
    EXPECT_EQ(ValeurRegistre(ex, QString()), QStringLiteral("/sons/ex.wav"));
    EXPECT_EQ(ValeurRegistre(ast, QString()), QStringLiteral("/sons/ast.wav"));
    // Reloaded so that the long value is compared as it stands in the file.
    Plateforme::Registre::Recharger();
    QString brut;
    // Room for 1000 characters, so this direct read gets the 300 that the ordinary function
    // refuses.
    std::uint32_t taille = 1000;
    const std::int32_t cle = OuvertureCleRegistre(hand);
    ASSERT_EQ(Plateforme::Registre::LireValeur(cle, QString(), &brut, &taille), 0);
    FermetureCleRegistre(cle);
    EXPECT_EQ(brut, long300);
    EXPECT_EQ(OuvertureCleRegistre(q), -1);

    // Restored, the scheme's sound is heard with the box again.
    r.Boite();
    AffichageAPropos();
    // The About box is an information box, which takes the asterisk sound. It appears once, for
    // the second box, because the first one was silent.
    EXPECT_EQ(Plateforme::Son::Joues(), QStringList{QStringLiteral("/sons/ast.wav")});
    // Recording is a state of the whole program and is switched off for the tests that follow.
    Plateforme::Son::Enregistrer(false);
}

// The expected strings are taken straight from the string table and not from Textes, so the test
// also fails if the wrong language was loaded there.
TEST_F(Reglages, AProposSuitLaLangue) {
    DejaInstalle(QStringLiteral("18/12/2026"));
    EcrireRegistre(P, QStringLiteral("langue"), QStringLiteral("2"));
    Repondeur r;
    LectureReglages();
    r.Boite();
    AffichageAPropos();
    r.Verifier();
    ASSERT_EQ(r.Textes.size(), 1);
    EXPECT_EQ(r.Textes[0], Plateforme::Chaine(1250 + 110) + Plateforme::Chaine(1250) + QChar(10) +
                               Plateforme::Chaine(1250 + 16));
    EXPECT_EQ(r.Titres[0], Plateforme::Chaine(1250 + 17));
    EXPECT_TRUE(r.Textes[0].startsWith(QStringLiteral("Die Vorlenzer Kantone Version 6.07")));
    EXPECT_EQ(r.Icones[0], QMessageBox::Information);
}

// Cyrillic letters do not exist in Windows-1252, so a store or path that went through that code
// page would lose the folder. The blanks check that the name is kept as a single value.
TEST_F(Reglages, UnDossierAuNomCyrilliqueEtAvecDesBlancs) {
    application = DossierTemporaire(QStringLiteral("Мои игры Ωμέγα"));
    CheminApplication = application;
    {
        Repondeur r;
        r.Boite(); // the first run's notice
        LectureReglages();
        r.Verifier();
    }
    EXPECT_EQ(ValeurRegistre(P, QStringLiteral("répertoire")), application + u'/');
    EXPECT_EQ(ValeurRegistre(P, QStringLiteral("fichier de lancement")),
              application + QStringLiteral("/VORLIA.SCS"));
    EXPECT_EQ(EcritureValeurRegistre(P, QStringLiteral("joueur"), QStringLiteral("Дмитрий")), 0);
    // Ends the first run normally before the second begins.
    RestaurationSonsSysteme();

    // The second start, as a new process: the folder is found, nothing asked.
    Plateforme::Registre::Recharger();
    // Emptied so that the values checked below can come only from the store.
    Joueur.clear();
    RepertoireSauvegarde.clear();
    FichierParametrage.clear();
    RepertoireInformation.clear();
    {
        Repondeur r;
        LectureReglages();
        r.Verifier();
        EXPECT_TRUE(r.Textes.isEmpty());
    }
    EXPECT_EQ(RepertoireSauvegarde, application + u'/');
    EXPECT_EQ(QDir::currentPath(), QDir(application).absolutePath());
    EXPECT_EQ(FichierParametrage, application + QStringLiteral("/VORLIA.SCS"));
    // The final separator comes from the first run, which stored the information folder that way.
    EXPECT_EQ(RepertoireInformation, application + u'/');
    EXPECT_EQ(Joueur, QStringLiteral("Дмитрий"));
}

TEST_F(Reglages, UnArretBrutalNeLaissePasLesSonsDesBoitesCoupes) {
    struct Son {
        const char* evenement;
        QString valeur;
    };
    // The four events cover an ordinary path, an empty value, which has to stay different from a
    // missing one, and a path outside Windows-1252.
    const std::vector<Son> sons = {{"SystemExclamation", QStringLiteral("/sons/ex.wav")},
                                   {"SystemAsterisk", QString()},
                                   {"SystemHand", QStringLiteral("/sons/Мой звук.wav")},
                                   {"SystemQuestion", QStringLiteral("/sons/q.wav")}};
    auto cle = [](const Son& s) {
        return Sons + QLatin1String(s.evenement) + QStringLiteral("\\.current");
    };
    // The name under which the user's sound is kept in the product key while the scheme is
    // silenced, for example "son SystemHand".
    auto copie = [](const Son& s) { return QStringLiteral("son ") + QLatin1String(s.evenement); };
    for (const Son& s : sons) EcrireRegistre(cle(s), QString(), s.valeur);
    DejaInstalle(QStringLiteral("18/12/2026"));

    // From the second start on, the scheme already holds the blanks of the run before. Taking a
    // copy again at that point would replace the user's sounds with blanks for good, so an
    // existing copy must be kept as it is.
    for (int lancement = 1; lancement <= 3; ++lancement) {
        SCOPED_TRACE(lancement);
        // Each start is a new process, the one before killed during play.
        Plateforme::Registre::Recharger();
        Repondeur r;
        LectureReglages();
        r.Verifier();
        for (const Son& s : sons) {
            SCOPED_TRACE(s.evenement);
            EXPECT_EQ(ValeurRegistre(cle(s), QString()), QString());
            // The user's value is kept, never the blank of the run before.
            EXPECT_EQ(ValeurRegistre(P, copie(s)), s.valeur);
        }
    }
    // A clean end at last: the four as they were, and no copy left.
    RestaurationSonsSysteme();
    Plateforme::Registre::Recharger();
    for (const Son& s : sons) {
        SCOPED_TRACE(s.evenement);
        EXPECT_EQ(ValeurRegistre(cle(s), QString()), s.valeur);
        // The copies go away once the sounds are back. One that stayed would be taken for the
        // user's value at the next start, even if the user had chosen another sound since.
        EXPECT_EQ(ValeurRegistre(P, copie(s)), QStringLiteral("<absente>"));
    }

    // Killed once more: the next run that ends cleanly gives them back.
    Repondeur r;
    // The reload between the two starts stands for the killed run. The restoration after the
    // second one must then use the copy made by the first.
    LectureReglages();
    Plateforme::Registre::Recharger();
    LectureReglages();
    RestaurationSonsSysteme();
    for (const Son& s : sons) EXPECT_EQ(ValeurRegistre(cle(s), QString()), s.valeur);
}

TEST_F(Reglages, UnSonQuiNePeutEtreGardeNEstPasCoupe) {
    // No product key to keep the copy in: the scheme is left alone.
    const QString ex = Sons + QStringLiteral("SystemExclamation\\.current");
    EcrireRegistre(ex, QString(), QStringLiteral("/sons/ex.wav"));
    // A condition of the test: with the key present the sound could be kept and would be silenced.
    ASSERT_EQ(OuvertureCleRegistre(CleProduit), -1);
    // Called directly because LectureReglages would create the product key on a first run. A sound
    // may be blanked only after its copy is stored, since nothing could give it back otherwise.
    SilenceSonsSysteme();
    EXPECT_EQ(ValeurRegistre(ex, QString()), QStringLiteral("/sons/ex.wav"));
    RestaurationSonsSysteme();
    EXPECT_EQ(ValeurRegistre(ex, QString()), QStringLiteral("/sons/ex.wav"));
}

TEST_F(Reglages, LesRestesDEcrituresInterrompuesSontSupprimesAuDemarrage) {
    DejaInstalle(QStringLiteral("18/12/2026"));
    const QString magasin = QFileInfo(Plateforme::Registre::FichierMagasin()).absolutePath();
    const QString ailleurs = DossierTemporaire(QStringLiteral("ailleurs"));
    // The pattern of a temporary file: a dot, the name of the file being written, the mark
    // ~vorlia, a process number and six characters. The number lies above any that Linux gives
    // out, so its process counts as gone and the file may be removed.
    const QString orphelin = QStringLiteral(".%1.~vorlia-2147483646-Xy12Zt");
    RestesApresDemarrage({
        {application, orphelin.arg(QStringLiteral("VORLIA.SCS")), true},
        {application, orphelin.arg(QStringLiteral("partie.CAS")), true},
        {magasin, orphelin.arg(QStringLiteral("registre")), true},
        {application, QStringLiteral("VORLIA.SCS"), false},
        {application, QStringLiteral("~tmp.~cf"), false},
        {application, QStringLiteral("VORLIA.SCS.Xy12Zt"), false},
        {application, QStringLiteral(".VORLIA.SCS.~vorlia-1-Xy12Zt"), false}, // a running process
        {magasin, QStringLiteral("notes.txt"), false},
        // Not a folder of the game's: left alone.
        {ailleurs, orphelin.arg(QStringLiteral("VORLIA.SCS")), false},
    });
    // Cleaning the store's folder must not take the store itself.
    EXPECT_TRUE(QFileInfo::exists(Plateforme::Registre::FichierMagasin()));
}

TEST_F(Reglages, LesRestesDesFichesEtDeLExportSontSupprimesAuDemarrage) {
    // The sheet folder and the application folder apart from the save folder.
    DejaInstalle(QStringLiteral("18/12/2026"));
    const QString sauvegarde = DossierTemporaire(QStringLiteral("sauvegarde"));
    const QString fiches = DossierTemporaire(QStringLiteral("fiches"));
    // Replaces the folders set by DejaInstalle, so that the save, information and application
    // folders are three different ones and each has to be visited.
    EcrireRegistre(P, QStringLiteral("répertoire"), sauvegarde + u'/');
    EcrireRegistre(P, QStringLiteral("répertoire information"), fiches);
    const QString orphelin = QStringLiteral(".%1.~vorlia-2147483646-Xy12Zt");
    // Of the process that started the tests, which is running.
    const auto vivant = [](const char* fichier) {
        // A temporary file of a live process may still be in the middle of being written, so it
        // must stay even though its name fits the pattern.
        return QStringLiteral(".%1.~vorlia-%2-Xy12Zt")
            .arg(QLatin1StringView(fichier))
            .arg(static_cast<qint64>(::getppid()));
    };
    // Besides the finished files and those of the live process, the ones to keep each miss one
    // part of the pattern: an ending of four characters instead of six, no dot in front, or a
    // letter in place of the process number.
    RestesApresDemarrage({
        {fiches, orphelin.arg(QStringLiteral("VORLIA.INF")), true},
        {fiches, orphelin.arg(QStringLiteral("VORLENZ.INF")), true},
        {application, orphelin.arg(QStringLiteral("VORL_STA.TXT")), true},
        {sauvegarde, orphelin.arg(QStringLiteral("partie.CAS")), true},
        {fiches, QStringLiteral("VORLIA.INF"), false},
        {fiches, vivant("VORLIA.INF"), false},
        {fiches, QStringLiteral(".VORLIA.INF.~vorlia-2147483646-Xy12"), false},
        {fiches, QStringLiteral("VORLIA.INF.~vorlia-2147483646-Xy12Zt"), false},
        {application, QStringLiteral("VORL_STA.TXT"), false},
        {application, vivant("VORL_STA.TXT"), false},
        {application, QStringLiteral(".VORL_STA.TXT.~vorlia-x-Xy12Zt"), false},
    });
    EXPECT_EQ(RepertoireInformation, fiches);
}
