// A session that plays sounds and quits ends with exit code 0, with and
// without an audio device; the program itself starts and quits cleanly under
// the window manager.

#include "tests/bureau/Bureau.h"

#include "engine/Communs.h"
#include "engine/Demarrage.h"
#include "engine/EcranPrincipal.h"
#include "engine/Textes.h"
#include "engine/title/Titre.h"
#include "tests/Outils.h"

#include <QApplication>
#include <QAudioDevice>
#include <QDateTime>
#include <QDir>
#include <QLineEdit>
#include <QMediaDevices>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace Bureau {

namespace {

// Plays the game through its windows: every modal window is answered, a game
// is started, wrong and right cantons are clicked, then the program is quit
// (the running game abandoned).
class Pilote : public QObject {
  public:
    // Sonder() runs from a 20 ms timer, so the pilot keeps working inside the nested event loops
    // that modal windows open.
    Pilote() {
        minuterie_.setInterval(20);
        connect(&minuterie_, &QTimer::timeout, this, [this] { Sonder(); });
        minuterie_.start();
    }
    // Counts of clicks, not of the game's verdicts: Jouer() stops them at 4 and 2, and the parent
    // process looks for exactly those numbers in the printed line.
    int erreurs = 0;
    int bonnes = 0;

  private:
    // The phases only go forward: Attente requests one new game, Partie clicks on the map, Quitter
    // leaves the timer with nothing but modal windows to answer.
    enum class Phase { Attente, Partie, Quitter };
    void Sonder() {
        if (QWidget* m = QApplication::activeModalWidget()) {
            // The same window is seen on later ticks until its queued answer has run, so the
            // comparison keeps it from being answered twice. Nothing is played while a modal
            // window is up.
            if (m != repondu_) Repondre(m);
            repondu_ = m;
            return;
        }
        EcranPrincipal* e = FenetrePrincipale();
        if (!e || !e->isVisible()) return;
        switch (phase_) {
        case Phase::Attente:
            // The phase changes before the action is queued, so the next tick cannot ask for a
            // second game. The action is queued because its dialog blocks: run from here, it would
            // hold this timeout open and the poll could not come round to answer the dialog.
            phase_ = Phase::Partie;
            QTimer::singleShot(0, e, [e] { e->FichierNouveau->trigger(); });
            break;
        case Phase::Partie:
            Jouer(e);
            break;
        case Phase::Quitter:
            break;
        }
    }
    // With the window as the timer's context object, the answer is dropped if the window is
    // destroyed first. Inside, QMessageBox is tested before QDialog because it derives from it and
    // would otherwise just be rejected.
    void Repondre(QWidget* m) {
        // Later, from the event loop: the step may close the window.
        QTimer::singleShot(0, m, [m] {
            if (auto* b = qobject_cast<QMessageBox*>(m)) {
                // Yes to the abandon question, OK to the others.
                QAbstractButton* d = b->defaultButton();
                // A box without a default button gets its first one clicked; a box without buttons
                // is left alone.
                if (!d && !b->buttons().isEmpty()) d = b->buttons().first();
                if (d) d->click();
            } else if (m->objectName() == QStringLiteral("NouvellePartie")) {
                m->findChild<QLineEdit*>(QStringLiteral("BoîteNomJoueur"))
                    ->setText(QStringLiteral("Session"));
                m->findChild<QPushButton*>(QStringLiteral("BoutonSortie"))->click();
            } else if (m->objectName() == QStringLiteral("AffichageScores")) {
                m->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
            } else if (auto* d = qobject_cast<QDialog*>(m)) {
                // A dialog not known here is dismissed, so that it does not block the session.
                d->reject();
            }
        });
    }
    void Jouer(EcranPrincipal* e) {
        // At most one click per tick, and only while a canton is being asked for; between
        // questions the method returns and the next tick tries again.
        if (EtapeEnCours < Mode::Cantons || EtapeEnCours > Mode::Plaques || PaysCherche < 1) return;
        if (erreurs < 4) {
            // Takes the lowest-numbered visible marker that is neither the answer nor already
            // found, so the click counts as a mistake.
            for (int k = 1; k <= NombreCantons; ++k)
                if (k != PaysCherche && !DonneesPays[k].Trouve && e->rond[k] &&
                    e->rond[k]->isVisible()) {
                    QTest::mouseClick(e->rond[k], Qt::LeftButton);
                    ++erreurs;
                    return;
                }
            // With no wrong marker to click, wait for a later tick rather than go on to right
            // answers with fewer than four mistakes.
            return;
        }
        // A right marker that is absent or hidden also leads to quitting, with fewer than two
        // right clicks; the parent's check on the counts then fails.
        if (bonnes < 2 && e->rond[PaysCherche] && e->rond[PaysCherche]->isVisible()) {
            QTest::mouseClick(e->rond[PaysCherche], Qt::LeftButton);
            ++bonnes;
            return;
        }
        // Set before the action is queued, so quitting is requested once. The poll goes on, which
        // lets it answer the question about abandoning the game.
        phase_ = Phase::Quitter;
        QTimer::singleShot(0, e, [e] { e->FichierQuitter->trigger(); });
    }
    QTimer minuterie_;
    Phase phase_ = Phase::Attente;
    // Only compared with the current modal window, never dereferenced, so it may outlive the
    // window it points to.
    QWidget* repondu_ = nullptr;
};

} // namespace

// The child's side of a session, entered from main() when VORLIA_BUREAU_SESSION is set. Its result
// becomes the exit code of the process that the parent checks.
int Session() {
    QApplication::setQuitOnLastWindowClosed(true);
    const QString dossier = qEnvironmentVariable("VORLIA_BUREAU_DOSSIER");
    Installer(dossier);
    // A session that hangs is a failure, not a wait.
    QTimer::singleShot(60000, [] {
        // _Exit ends the process at once, without destructors or exit handlers that could hang
        // too. The 60 s limit is below the parent's 90 s, so a stuck session normally reports
        // itself with code 3 before it is killed.
        std::fprintf(stderr, "session: time-out\n");
        std::_Exit(3);
    });
    // Created before Execution(), which returns only when the session is over.
    auto* pilote = new Pilote;
    HauteurFenetre = 0;
    LargeurFenetre = 0;
    FinDeLigne = QStringLiteral("\r\n");
    CheminApplication = QStringLiteral(VORLIA_APP_DIR);
    const bool audio = !QMediaDevices::audioOutputs().isEmpty();
    const int code = Execution();
    std::printf("erreurs=%d bonnes=%d audio=%d\n", pilote->erreurs, pilote->bonnes, audio ? 1 : 0);
    // Flushed before the rest of the shutdown, so the parent has the counts even if the process
    // then crashes.
    std::fflush(stdout);
    delete pilote;
    return code;
}

namespace {

// The defaults describe a failure, so a result that was not filled in cannot pass for a clean
// exit.
struct Issue {
    bool termine = false;
    QProcess::ExitStatus statut = QProcess::CrashExit;
    int code = -1;
    QString sortie, erreurs;
};

// Blocks until the program ends or the delay runs out. A program that cannot be started also
// leaves termine false.
Issue Lancer(const QString& programme, const QProcessEnvironment& env, int delaiMs) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(programme, {});
    Issue i;
    i.termine = p.waitForFinished(delaiMs);
    if (!i.termine) {
        // The second wait lets the killed process end before its status and output are read.
        p.kill();
        p.waitForFinished(2000);
    }
    i.statut = p.exitStatus();
    i.code = p.exitCode();
    i.sortie = QString::fromLocal8Bit(p.readAllStandardOutput());
    i.erreurs = QString::fromLocal8Bit(p.readAllStandardError());
    return i;
}

QProcessEnvironment Environnement(const QString& nom) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString dossier = DossierTemporaire(nom);
    env.insert(QStringLiteral("VORLIA_REGISTRE"), dossier + QStringLiteral("/registre"));
    env.insert(QStringLiteral("VORLIA_BUREAU_DOSSIER"), dossier);
    // Replaces any inherited value. Leak reports would otherwise change the exit code that the
    // tests compare with 0.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    return env;
}

// The parent's side: starts this same test executable again with the variable that sends main() to
// the session without arguments, then judges it by exit code and output.
void Session(const QString& nom, const QString& serveurSon, bool audioAttendu) {
    QProcessEnvironment env = Environnement(nom);
    env.insert(QStringLiteral("VORLIA_BUREAU_SESSION"), QStringLiteral("1"));
    env.insert(QStringLiteral("PULSE_SERVER"), serveurSon);
    const Issue i = Lancer(QCoreApplication::applicationFilePath(), env, 90000);
    ASSERT_TRUE(i.termine) << "the session did not end: " << i.erreurs.toStdString();
    EXPECT_EQ(i.statut, QProcess::NormalExit) << i.erreurs.toStdString();
    EXPECT_EQ(i.code, 0) << i.erreurs.toStdString();
    EXPECT_TRUE(i.sortie.contains(QStringLiteral("erreurs=4 bonnes=2")))
        << i.sortie.toStdString() << i.erreurs.toStdString();
    // Confirms that the sound server setting had its effect, so that each test really covers the
    // case in its name.
    EXPECT_TRUE(i.sortie.contains(QStringLiteral("audio=%1").arg(audioAttendu ? 1 : 0)))
        << i.sortie.toStdString();
    EXPECT_FALSE(i.erreurs.contains(QStringLiteral("ERROR: AddressSanitizer")))
        << i.erreurs.toStdString();
    // Undefined-behaviour reports do not stop the program by default, so the exit code alone could
    // miss them.
    EXPECT_FALSE(i.erreurs.contains(QStringLiteral("runtime error"))) << i.erreurs.toStdString();
}

} // namespace

TEST(Session, SonsPuisQuitterSansPeripheriqueAudio) {
    Session(QStringLiteral("sans-audio"), QStringLiteral("unix:/nonexistent/pulse"), false);
}

TEST(Session, SonsPuisQuitterAvecPeripheriqueAudio) {
    // The launcher starts a sound server with a null output when it can.
    const QString serveur = qEnvironmentVariable("VORLIA_BUREAU_PULSE");
    if (serveur.isEmpty()) GTEST_SKIP() << "no sound server could be started (pulseaudio)";
    Session(QStringLiteral("avec-audio"), serveur, true);
}

// The program as installed: started under the window manager, drawn, quit.
TEST(Programme, DemarreEtSeFermeAvecLeCodeZero) {
    QProcessEnvironment env = Environnement(QStringLiteral("programme"));
    NouveauRegistre();
    Installer(env.value(QStringLiteral("VORLIA_BUREAU_DOSSIER")));
    // Environnement() gave the child a registry of its own; this puts back the one this process
    // uses, on which the two calls above worked.
    env.insert(QStringLiteral("VORLIA_REGISTRE"), qEnvironmentVariable("VORLIA_REGISTRE"));
    // Seconds since the epoch with three decimals: 1500 ms would be written 1.500.
    env.insert(QStringLiteral("VORLIA_MESURE_DEMARRAGE"),
               QString::number(QDateTime::currentMSecsSinceEpoch() / 1000.0, 'f', 3));
    const Issue i = Lancer(QStringLiteral(VORLIA_APP_DIR) + QStringLiteral("/vorlia"), env, 30000);
    ASSERT_TRUE(i.termine) << i.erreurs.toStdString();
    EXPECT_EQ(i.statut, QProcess::NormalExit) << i.erreurs.toStdString();
    EXPECT_EQ(i.code, 0) << i.erreurs.toStdString();
    // The whole trimmed output must be one number, so extra text on standard output fails the test
    // too.
    bool ok = false;
    i.sortie.trimmed().toDouble(&ok);
    EXPECT_TRUE(ok) << "no start-up time printed: " << i.sortie.toStdString();
}

} // namespace Bureau
