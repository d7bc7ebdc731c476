// A device, a FIFO, a folder or an oversize file where the game expects one
// of its stored files: the format's message once, the documented fallback,
// and neither a hang nor an unbounded read.

#include "engine/Communs.h"
#include "engine/Demarrage.h"
#include "engine/EcranPrincipal.h"
#include "engine/Points.h"
#include "engine/Textes.h"
#include "engine/title/Titre.h"
#include "platform/Aide.h"
#include "platform/Ecran.h"
#include "platform/Fichiers.h"
#include "platform/Horloge.h"
#include "platform/Registre.h"
#include "platform/TableChaines.h"
#include "storage/FichiersInfo.h"
#include "storage/Parties.h"
#include "storage/Registre.h"
#include "storage/Reglages.h"
#include "storage/SonsSysteme.h"
#include "tests/Outils.h"
#include "tests/test_ecran_outils.h"
#include "windows/Edition.h"
#include "windows/Patience.h"
#include "windows/Pompe.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

long MemoireMaximaleKo() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

struct Piege {
    const char* nom;
    QString chemin;
};

// In a fresh folder: each kind of thing that is not a stored file, under
// the name `nom`, and an ordinary file `taille` bytes long, one byte more
// than the format's largest. /dev/zero itself comes last.
std::vector<Piege> Pieges(const QString& nom, qint64 taille) {
    std::vector<Piege> p;
    const QString fifo = DossierTemporaire(QStringLiteral("fifo")) + u'/' + nom;
    EXPECT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    p.push_back({"FIFO", fifo});
    const QString dossier = DossierTemporaire(QStringLiteral("dossier")) + u'/' + nom;
    EXPECT_TRUE(QDir().mkpath(dossier));
    p.push_back({"dossier", dossier});
    const QString lien = DossierTemporaire(QStringLiteral("lien")) + u'/' + nom;
    EXPECT_TRUE(QFile::link(QStringLiteral("/dev/zero"), lien));
    p.push_back({"lien vers /dev/zero", lien});
    const QString grand = DossierTemporaire(QStringLiteral("grand")) + u'/' + nom;
    QFile f(grand);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    EXPECT_TRUE(f.resize(taille)); // sparse: nothing to read but zeros
    f.close();
    p.push_back({"trop grand", grand});
    p.push_back({"/dev/zero", QStringLiteral("/dev/zero")});
    return p;
}

// What each trap still is afterwards: never replaced by a file of the game.
void PiegesIntacts(const std::vector<Piege>& pieges, qint64 taille) {
    for (const Piege& p : pieges) {
        SCOPED_TRACE(p.nom);
        const QFileInfo i(p.chemin);
        if (QByteArray(p.nom) == "FIFO") {
            struct stat st {};
            ASSERT_EQ(::lstat(QFile::encodeName(p.chemin).constData(), &st), 0);
            EXPECT_TRUE(S_ISFIFO(st.st_mode));
        } else if (QByteArray(p.nom) == "dossier") {
            EXPECT_TRUE(i.isDir());
            EXPECT_TRUE(QDir(p.chemin).isEmpty());
        } else if (QByteArray(p.nom) == "trop grand") {
            EXPECT_EQ(i.size(), taille);
        } else if (QByteArray(p.nom) == "lien vers /dev/zero") {
            EXPECT_TRUE(i.isSymLink());
        }
        // No temporary was left beside it.
        const QStringList voisins =
            QDir(i.absolutePath())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        if (p.chemin != QStringLiteral("/dev/zero")) {
            EXPECT_EQ(voisins, QStringList{i.fileName()});
        }
    }
}

const QString Sons = QStringLiteral("HKEY_CURRENT_USER\\AppEvents\\Schemes\\Apps\\.Default\\");

class FichiersIllisibles : public ::testing::Test {
  protected:
    void SetUp() override {
        QApplication::setQuitOnLastWindowClosed(false);
        Plateforme::SimulerEcran(EcranDeTest(1280, 1024, 1024));
        memoire = MemoireMaximaleKo();
        chrono.start();
    }
    void TearDown() override {
        ecran.reset();
        FermeturePatience();
        RestaurationSonsSysteme();
        Plateforme::SimulerEcran(std::nullopt);
        // No read ran without end, none waited on a FIFO.
        EXPECT_LT(MemoireMaximaleKo() - memoire, 128 * 1024);
        EXPECT_LT(chrono.elapsed(), 60000);
    }
    // The settings a previous run left, with this launch file.
    void Installer(const QString& lancement) {
        NouveauRegistre();
        dossier = DossierTemporaire(QStringLiteral("sauvegarde"));
        FichiersInfoPresents(dossier);
        ReglagesPrecedents(dossier, lancement, QStringLiteral("1"));
        HauteurFenetre = 0;
        LargeurFenetre = 0;
    }
    std::unique_ptr<EcranPrincipal> ecran;
    QString dossier;
    long memoire = 0;
    QElapsedTimer chrono;
};

} // namespace

TEST_F(FichiersIllisibles, FichierDeLancement) {
    constexpr qint64 Plus = 74 * 128 + 1;
    const std::vector<Piege> pieges = Pieges(QStringLiteral("VORLIA.SCS"), Plus);
    for (const Piege& p : pieges) {
        SCOPED_TRACE(p.nom);
        Installer(p.chemin);
        CheminApplication = QStringLiteral(VORLIA_APP_DIR);
        Repondeur r;
        r.Boite();
        ecran.reset(::Demarrage());
        r.Verifier();
        ASSERT_TRUE(ecran);
        EXPECT_TRUE(ecran->isVisible());
        EXPECT_EQ(r.Textes, QStringList{p.chemin + QStringLiteral(" : ") + Textes[27]});
        EXPECT_EQ(r.Titres, QStringList{Textes[28]});
        // The default parametrisation, now the launch file.
        const QString defaut = CheminComplet(dossier + u'/', NomParametrageDefaut);
        EXPECT_EQ(FichierParametrage, defaut);
        EXPECT_EQ(ValeurRegistre(CleProduit, QStringLiteral("fichier de lancement")), defaut);
        EXPECT_EQ(OrdreEtapes, (std::array<std::int16_t, 5>{0, 1, 2, 3, 4}));
        for (int l = 1; l <= 4; ++l) EXPECT_EQ(NombreScores[l], 0);
        ecran->FichierQuitter->trigger();
        ecran.reset();
        FermeturePatience();
    }
    PiegesIntacts(pieges, Plus);
}

TEST_F(FichiersIllisibles, CarteDesRegions) {
    Langue = 1;
    ChargementTextes();
    constexpr qint64 Plus = 4 * (1 + MaxSegmentsPoints + MaxIndexLignes) + 1;
    const std::vector<Piege> pieges = Pieges(QStringLiteral("VORLIA.pts"), Plus);
    for (const Piege& p : pieges) {
        if (p.chemin == QStringLiteral("/dev/zero")) continue; // the name is fixed
        SCOPED_TRACE(p.nom);
        CheminApplication = QFileInfo(p.chemin).absolutePath();
        Repondeur r;
        r.Boite();
        EXPECT_FALSE(ChargementPoints());
        r.Verifier();
        EXPECT_EQ(r.Textes, QStringList{Textes[27]});
        EXPECT_EQ(r.Titres, QStringList{FichierPoints});
        EXPECT_EQ(r.Icones, std::vector<QMessageBox::Icon>{QMessageBox::Critical});
    }
    PiegesIntacts(pieges, Plus);
    // The game's own map still loads.
    CheminApplication = QStringLiteral(VORLIA_APP_DIR);
    EXPECT_TRUE(ChargementPoints());
}

TEST_F(FichiersIllisibles, FichierDAide) {
    constexpr qint64 Plus = 1024 * 1024 + 1;
    const std::vector<Piege> pieges = Pieges(QStringLiteral("VORLIA.HLP"), Plus);
    for (const Piege& p : pieges) {
        SCOPED_TRACE(p.nom);
        EXPECT_TRUE(Plateforme::Aide::LireFichierAide(p.chemin).empty());
    }
    PiegesIntacts(pieges, Plus);
    EXPECT_FALSE(
        Plateforme::Aide::LireFichierAide(QStringLiteral(VORLIA_APP_DIR "/VORLIA.HLP")).empty());
}

TEST_F(FichiersIllisibles, MagasinDesReglages) {
    constexpr qint64 Plus = Plateforme::Registre::TailleMaximaleMagasin + 1;
    const std::vector<Piege> pieges = Pieges(QStringLiteral("registre"), Plus);
    for (const Piege& p : pieges) {
        if (p.chemin == QStringLiteral("/dev/zero")) continue; // tried through the link
        SCOPED_TRACE(p.nom);
        qputenv("VORLIA_REGISTRE", QFile::encodeName(p.chemin));
        Plateforme::Registre::Recharger();
        CheminApplication = DossierTemporaire(QStringLiteral("app"));
        Langue = 0;
        Repondeur r;
        r.Boite();
        LectureReglages();
        r.Verifier();
        // The game runs on its defaults and says once that nothing is kept.
        EXPECT_EQ(r.Textes, QStringList{Textes[134] + u' ' + p.chemin});
        EXPECT_FALSE(ReglagesEnregistrables());
        EXPECT_EQ(Langue, 1);
        EXPECT_EQ(EcritureValeurRegistre(CleProduit, QStringLiteral("joueur"), QStringLiteral("x")),
                  ResultatRegistre::CleFermee);
        EXPECT_EQ(CreationCleRegistre(CleProduit), ResultatRegistre::CleFermee);
        EXPECT_EQ(EcritureValeurRegistre(QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("v"),
                                         QStringLiteral("x")),
                  ResultatRegistre::EchecValeur);
        RestaurationSonsSysteme();
    }
    PiegesIntacts(pieges, Plus);
    NouveauRegistre();
}

TEST_F(FichiersIllisibles, FichierDesFiches) {
    Langue = 1;
    ChargementTextes();
    ChargementPays();
    const qint64 Plus = Plateforme::FichierEnregistrements::TailleLectureParDefaut + 1;
    const std::vector<Piege> pieges = Pieges(QStringLiteral("VORLIA.INF"), Plus);
    for (const Piege& p : pieges) {
        SCOPED_TRACE(p.nom);
        CheminFichierInfo[1] = p.chemin;
        RegionFiche = 3;
        Repondeur r;
        // The sheet window shows an empty text; the editor does not open.
        r.Etape([](QWidget* d) {
            ASSERT_EQ(d->objectName(), QStringLiteral("Pompe"));
            EXPECT_EQ(d->findChild<QPlainTextEdit*>(QStringLiteral("TXTInfos"))->toPlainText(),
                      QString());
            d->findChild<QPushButton*>(QStringLiteral("BTNOK"))->click();
        });
        r.Boite();
        AffichageFiche();
        AffichageEdition();
        r.Verifier();
        // Reported as a file that cannot be read, as the folder can be written.
        EXPECT_EQ(r.Textes, QStringList{p.chemin + QStringLiteral(" : ") + Textes[27]});
        EXPECT_EQ(r.Titres, QStringList{Textes[28]});
        EXPECT_FALSE(EcritureFicheInfo(p.chemin, 1, {QStringLiteral("a"), QStringLiteral("b")}));
    }
    PiegesIntacts(pieges, Plus);
}

TEST_F(FichiersIllisibles, PartieSauvegardee) {
    NouveauRegistre();
    Langue = 1;
    ChargementTextes();
    ChargementPays();
    FichierParametrage = QStringLiteral("VORLIA.SCS");
    EtapeEnCours = Mode::Capitales;
    Niveau = NiveauJeu::Moyen;
    Score = 4321;
    AucuneReponse = false;
    NombreScores = {0, 1, 0, 0, 0};
    MeilleursScores[1][1] = {QStringLiteral("Léa"), 900, 9};
    const qint64 Plus = Plateforme::FichierEnregistrements::TailleLectureParDefaut + 1;
    const std::vector<Piege> pieges = Pieges(QStringLiteral("partie.CAS"), Plus);
    for (const Piege& p : pieges) {
        SCOPED_TRACE(p.nom);
        // Refused without a message of the reader's own (the file dialog
        // gives the format's), and nothing of the game changes.
        {
            Repondeur r;
            EXPECT_FALSE(LecturePartie(p.chemin));
            r.Verifier();
        }
        EXPECT_EQ(EtapeEnCours, Mode::Capitales);
        EXPECT_EQ(Score, 4321);
        EXPECT_EQ(NombreScores[1], 1);
        EXPECT_EQ(MeilleursScores[1][1].Nom, QStringLiteral("Léa"));
        // A regular file is replaced as any saved game would be (the file
        // dialog never offers an existing name); /dev is no folder to write to.
        if (p.chemin == QStringLiteral("/dev/zero") || QByteArray(p.nom) == "trop grand") continue;
        Repondeur r;
        r.Boite();
        EXPECT_FALSE(EcriturePartie(p.chemin));
        r.Verifier();
        EXPECT_EQ(r.Textes.size(), 1);
    }
    PiegesIntacts(pieges, Plus);
}
