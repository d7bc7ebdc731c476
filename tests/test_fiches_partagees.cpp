// One sheet file shared by running copies of the game: each save keeps what
// the others saved in the meantime.

#include "storage/FichiersInfo.h"
#include "tests/test_ecran_outils.h"
#include "tests/test_fichiers_info.h"
#include "tests/test_partie_ecran_outils.h"
#include "windows/Edition.h"

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

using namespace TestFiches;
using TestPartie::Ecrire;
using TestPartie::Lire;

namespace {

struct Sauvegarde {
    // Sheet number, counted from 1.
    std::int16_t n;
    FicheInfo fiche;
};

// Each save in a process of its own, all let go at the same instant; true
// when every one of them reported its sheet written.
bool SauvegardesSimultanees(const QString& chemin, const std::vector<Sauvegarde>& sauvegardes) {
    // The pipe serves as a starting gate and carries no data. A read reaches end of file only when
    // every write end is closed, so each child must also close the copy it inherited.
    int depart[2];
    if (::pipe(depart) != 0) return false;
    std::vector<pid_t> copies;
    for (const Sauvegarde& s : sauvegardes) {
        const pid_t p = ::fork();
        // The child never leaves this block: _exit ends it without running the exit handlers and
        // destructors that belong to the test process, and its status carries the result of the
        // save.
        if (p == 0) {
            ::close(depart[1]);
            // Stays unset: the read is expected to return 0 at end of file, and it is repeated
            // only when a signal interrupts it.
            char c;
            // Returns when the parent closes its end: for every copy at once.
            while (::read(depart[0], &c, 1) < 0 && errno == EINTR) {
            }
            ::_exit(EcritureFicheInfo(chemin, s.n, s.fiche) ? 0 : 1);
        }
        // A failed fork returns -1 and is not recorded, which makes the two sizes differ below and
        // the result false.
        if (p > 0) copies.push_back(p);
    }
    ::close(depart[0]);
    ::close(depart[1]);
    bool ok = copies.size() == sauvegardes.size();
    for (const pid_t p : copies) {
        int statut = 0;
        // "ok" is tested last on purpose. Placed first, an earlier failure would skip waitpid and
        // leave the remaining children unreaped.
        ok = ::waitpid(p, &statut, 0) == p && WIFEXITED(statut) && WEXITSTATUS(statut) == 0 && ok;
    }
    return ok;
}

QLineEdit* Nom(QWidget* d) {
    return d->findChild<QLineEdit*>(QStringLiteral("LBLPays"));
}
QPlainTextEdit* Texte(QWidget* d) {
    return d->findChild<QPlainTextEdit*>(QStringLiteral("TXTInfos"));
}
void Bouton(QWidget* d, const char* nom) {
    auto* b = d->findChild<QPushButton*>(QString::fromLatin1(nom));
    ASSERT_NE(b, nullptr) << nom;
    b->click();
}

class FichesPartagees : public ::testing::Test {
  protected:
    void SetUp() override {
        TestPartie::EtatInitial();
        dossier = DossierTemporaire(QStringLiteral("partage"));
        francais = dossier + QStringLiteral("/VORLIA.INF");
        CheminFichierInfo[1] = francais;
        Plateforme::SimulerEcran(EcranDeTest(1024, 768, 738));
    }
    void TearDown() override { Plateforme::SimulerEcran(std::nullopt); }
    QString dossier;
    QString francais;
};

} // namespace

TEST_F(FichesPartagees, DeuxCopiesQuiEnregistrentEnMemeTempsGardentLesDeuxFiches) {
    // Whether two saves collide depends on scheduling, so many pairs are tried.
    constexpr int Paires = 100;
    int perdues = 0;
    for (int k = 0; k < Paires; ++k) {
        // Starting from a fresh file in each round means that only this round's two sheets may
        // differ from it.
        Ecrire(francais, FichierFiches(26));
        const std::int16_t a = static_cast<std::int16_t>(1 + k % 26);
        // Seven places further on, wrapping within 1 to 26, so never the same sheet as a: for k =
        // 20, a is 21 and b is 1 + 27 % 26 = 2.
        const std::int16_t b = static_cast<std::int16_t>(1 + (k + 7) % 26);
        const FicheInfo ficheA{QStringLiteral("Copie A"), QStringLiteral("Texte A %1").arg(k)};
        const FicheInfo ficheB{QStringLiteral("Copie B"), QStringLiteral("Texte B %1").arg(k)};
        ASSERT_TRUE(SauvegardesSimultanees(francais, {{a, ficheA}, {b, ficheB}})) << k;
        QByteArray attendu = FichierFiches(26);
        // Sheet n takes the 650 bytes from 650 * (n - 1), so sheet 21 starts at 13000. The
        // replacement has the same length and moves no other sheet.
        attendu.replace(650 * (a - 1), 650, Fiche(Ansi(ficheA.Nom), Ansi(ficheA.Texte)));
        attendu.replace(650 * (b - 1), 650, Fiche(Ansi(ficheB.Nom), Ansi(ficheB.Texte)));
        // Losses are counted rather than stopping at the first, so the final message tells how
        // frequent they are.
        if (Lire(francais) != attendu) ++perdues;
    }
    EXPECT_EQ(perdues, 0) << "pairs that lost a sheet, of " << Paires;
    // Nothing left beside the file.
    EXPECT_EQ(QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("VORLIA.INF")});
}

TEST_F(FichesPartagees, LEditeurNEcritQueSaFicheParDessusCellesDUneAutreCopie) {
    Ecrire(francais, FichierFiches(26));
    const FicheInfo autre{QStringLiteral("Autre copie"), QStringLiteral("Écrite ailleurs")};
    Repondeur r;
    r.Etape([&](QWidget* d) {
        // The editor shows sheet 1; another copy saves sheets 2 and 5.
        ASSERT_EQ(FicheCourante, 1);
        // Written while the editor is already open. Sheet 5 is never shown there, so it reveals
        // whether the editor writes back an older copy of the whole file.
        ASSERT_TRUE(SauvegardesSimultanees(francais, {{2, autre}, {5, autre}}));
        Texte(d)->setPlainText(QStringLiteral("Première"));
        Bouton(d, "BTNRight");
        // Sheet 2 is shown as the other copy left it.
        EXPECT_EQ(FicheCourante, 2);
        EXPECT_EQ(Nom(d)->text(), autre.Nom);
        EXPECT_EQ(Texte(d)->toPlainText(), autre.Texte);
        Bouton(d, "BTNQuit");
    });
    AffichageEdition();
    r.Verifier();
    QByteArray attendu = FichierFiches(26);
    // The è is a single byte, E8, in the file. The escape ends there because "r" is not a
    // hexadecimal digit.
    attendu.replace(0, 650, Fiche("Nom 1", "Premi\xE8re"));
    attendu.replace(650, 650, Fiche(Ansi(autre.Nom), Ansi(autre.Texte)));
    attendu.replace(4 * 650, 650, Fiche(Ansi(autre.Nom), Ansi(autre.Texte)));
    // Comparing the whole file also covers the sheets that nobody edited.
    EXPECT_EQ(Lire(francais), attendu);
}
