// A full disk under the save folder and the settings store: the real writers
// on a small tmpfs that the test fills up.

#include "platform/Registre.h"
#include "platform/TableChaines.h"
#include "storage/Registre.h"
#include "storage/Reglages.h"
#include "storage/SonsSysteme.h"
#include "tests/test_partie_outils.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

using namespace TestPartie;

namespace {

// Hidden and system names are included so that a leftover temporary cannot go unseen. The sort is
// by character code, capitals first: VORLIA.SCS, then reglages, then remplissage. Expected lists
// must be written in that order.
QStringList Entrees(const QString& dossier) {
    QStringList e = QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                            QDir::NoDotAndDotDot);
    e.sort();
    return e;
}

// The save file and the settings store both live on one 256k file system mounted at point, so a
// single call to Remplir() leaves both without space.
class DisquePlein : public ::testing::Test {
  protected:
    void SetUp() override {
        point = DossierTemporaire(QStringLiteral("disque"));
        std::string raison;
        // A skip leaves SetUp() at once, but the framework still calls TearDown(). The flag monte
        // therefore stays false until the mount has worked, and only a real mount is undone.
        if (!MonterPetitDisque(point, "256k", &raison))
            GTEST_SKIP() << "full-disk case not run: a small tmpfs cannot be mounted here ("
                         << raison << "); it needs root with mount rights";
        monte = true;
        magasin = point + QStringLiteral("/reglages/registre");
        // The store's path goes into the environment before the reload, so that the settings are
        // taken from the small disk from here on.
        qputenv("VORLIA_REGISTRE", QFile::encodeName(magasin));
        Plateforme::Registre::Recharger();
        EtatInitial();
        Heure(10, 0, 0);
        CheminApplication = QStringLiteral(VORLIA_APP_DIR);
    }
    void TearDown() override {
        RestaurationSonsSysteme();
        Plateforme::FixerHorloge(std::nullopt);
        if (monte) DemonterPetitDisque(point);
        NouveauRegistre();
    }
    // Writes until the file system refuses a single byte more.
    void Remplir() {
        const int fd = ::open(QFile::encodeName(point + QStringLiteral("/remplissage")).constData(),
                              O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        const QByteArray bloc(4096, 'r');
        // A write cut short still returns more than 0, so the loop runs on until one is refused
        // outright. The single bytes that follow use up any room too small for a 4096-byte block.
        while (::write(fd, bloc.constData(), bloc.size()) > 0) {
        }
        while (::write(fd, "r", 1) > 0) {
        }
        ::close(fd);
        // A second file shows that the lack of space is not limited to the filler. It can be
        // created empty, but its first byte must be refused. It is unlinked afterwards because the
        // test compares the exact list of names left on the disk.
        const int essai = ::open(QFile::encodeName(point + QStringLiteral("/essai")).constData(),
                                 O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(essai, 0);
        EXPECT_LT(::write(essai, "x", 1), 1) << "the file system is not full";
        ::close(essai);
        ::unlink(QFile::encodeName(point + QStringLiteral("/essai")).constData());
    }
    QString point;
    QString magasin;
    bool monte = false;
};

} // namespace

TEST_F(DisquePlein, LesEcrituresEchouentSansRienPerdre) {
    // A player of this version, in German, with a top ten on this disk.
    const QString parametrage = point + QStringLiteral("/VORLIA.SCS");
    ReglagesPrecedents(point, parametrage, QStringLiteral(" 2"));
    FichierParametrage = parametrage;
    NombreScores[1] = 3;
    for (int i = 1; i <= 3; ++i)
        MeilleursScores[1][i] = {QStringLiteral("Joueur %1").arg(i), 900000 - i, 100 * i};
    {
        Repondeur r;
        EcritureParametrage(true);
    }
    const QByteArray parametrageAvant = Lire(parametrage);
    const QByteArray magasinAvant = Lire(magasin);
    // The copies taken before the disk fills are the reference for the later comparisons.
    // Requiring 37 * 128 = 4736 bytes here, and a store that is not empty, keeps two unreadable
    // files from passing as equal.
    ASSERT_EQ(parametrageAvant.size(), 37 * 128);
    ASSERT_FALSE(magasinAvant.isEmpty());

    Remplir();

    // A ranking on the full disk: reported, the old file whole.
    NombreScores[1] = 4;
    // This fourth entry exists in memory only, since its write is refused; the reload at the end
    // must therefore find three scores.
    MeilleursScores[1][4] = {QStringLiteral("Nouveau"), 10, 999};
    {
        Repondeur r;
        r.Boite();
        EcritureParametrage(true);
        r.Verifier();
        EXPECT_EQ(r.Textes, QStringList{Textes[134] + u' ' + parametrage});
    }
    EXPECT_EQ(Lire(parametrage), parametrageAvant);

    // Every kind of settings write fails as such.
    struct Cas {
        const char* nom;
        std::function<std::int32_t()> ecriture;
        std::int32_t resultat;
    };
    // Deleting a value has to write the store too, so it fails with the same code as setting one,
    // whereas creating a key reports CleFermee. Each failure leaves the store as it was, so no
    // case depends on the one before.
    for (const Cas& c : {
             Cas{"valeur",
                 [] {
                     return EcritureValeurRegistre(CleProduit, QStringLiteral("joueur"),
                                                   QStringLiteral("Autre"));
                 },
                 ResultatRegistre::EchecValeur},
             Cas{"longue valeur",
                 [] {
                     return EcritureValeurRegistre(CleProduit, QStringLiteral("répertoire"),
                                                   QString(200, u'd'));
                 },
                 ResultatRegistre::EchecValeur},
             Cas{"clé", [] { return CreationCleRegistre(CleFamille + QStringLiteral("\\Neuve")); },
                 ResultatRegistre::CleFermee},
             Cas{"suppression",
                 [] { return SuppressionValeurRegistre(CleProduit, QStringLiteral("joueur")); },
                 ResultatRegistre::EchecValeur},
         }) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.ecriture(), c.resultat);
        EXPECT_EQ(Lire(magasin), magasinAvant);
    }
    // The copy in memory did not take the failed changes either.
    EXPECT_EQ(ValeurRegistre(CleProduit, QStringLiteral("joueur")), QStringLiteral("Léa"));
    EXPECT_EQ(OuvertureCleRegistre(CleFamille + QStringLiteral("\\Neuve")), -1);

    // No temporary is left on the disk.
    EXPECT_EQ(Entrees(point), (QStringList{QStringLiteral("VORLIA.SCS"), QStringLiteral("reglages"),
                                           QStringLiteral("remplissage")}));
    EXPECT_EQ(Entrees(point + QStringLiteral("/reglages")),
              QStringList{QStringLiteral("registre")});

    // Space freed, the next start finds the player, the language and the top ten.
    ASSERT_TRUE(QFile::remove(point + QStringLiteral("/remplissage")));
    // The reload drops the store's copy in memory, and the globals are emptied by hand, so the
    // values checked below can only have come from the disk.
    Plateforme::Registre::Recharger();
    Joueur.clear();
    Langue = 0;
    RepertoireSauvegarde.clear();
    FichierParametrage.clear();
    EffacementMeilleursScores();
    {
        Repondeur r;
        LectureReglages();
        r.Verifier();
        EXPECT_TRUE(r.Textes.isEmpty());
    }
    EXPECT_EQ(Joueur, QStringLiteral("Léa"));
    EXPECT_EQ(Langue, 2);
    EXPECT_EQ(FichierParametrage, parametrage);
    {
        // This has to follow LectureReglages(), which has just restored the path of the file that
        // holds the ranking.
        Repondeur r;
        ChargementParametrage();
    }
    ASSERT_EQ(NombreScores[1], 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(MeilleursScores[1][i].Nom, QStringLiteral("Joueur %1").arg(i));
        EXPECT_EQ(MeilleursScores[1][i].Score, 900000 - i);
    }
}
