/*
 * Answers modal windows from a timer, gives the test process its own folders and settings store,
 * and runs the event loop while a test waits. ExecuterTests sets the environment first, and
 * DossierTemporaire, with the helpers built on it, depends on the root path left there. A
 * Repondeur needs its steps before the call that opens a modal window, since that call usually
 * returns only once the window is closed; the timer ticks inside the window's own event loop.
 */
#include "tests/Outils.h"

#include "engine/Communs.h"
#include "platform/Horloge.h"
#include "platform/Module.h"
#include "platform/Registre.h"
#include "platform/Son.h"
#include "platform/TableChaines.h"
#include "storage/Registre.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/mount.h>

Repondeur::Repondeur(int delaiMs) : delaiMs_(delaiMs) {
    minuterie_.setInterval(10);
    QObject::connect(&minuterie_, &QTimer::timeout, [this] { Sonder(); });
    minuterie_.start();
}

// A test that has already called Verifier does not get the same leftover steps reported again
// here.
Repondeur::~Repondeur() {
    minuterie_.stop();
    if (!verifie_) Verifier();
}

void Repondeur::Verifier() {
    verifie_ = true;
    EXPECT_EQ(Restantes(), 0) << "modal windows expected but never shown: " << Restantes();
}

Repondeur& Repondeur::Etape(std::function<void(QWidget*)> action) {
    etapes_.push_back(std::move(action));
    return *this;
}

Repondeur& Repondeur::Boite(QMessageBox::StandardButton bouton) {
    return Etape([this, bouton](QWidget* w) {
        auto* boite = qobject_cast<QMessageBox*>(w);
        // A fatal assertion leaves only this lambda: the wrong window stays open until Sonder
        // rejects or closes it after delaiMs_.
        ASSERT_NE(boite, nullptr) << "a message box was expected, got "
                                  << w->metaObject()->className();
        Textes << boite->text();
        Titres << boite->windowTitle();
        Icones.push_back(boite->icon());
        QAbstractButton* b = boite->button(bouton);
        if (!b) {
            ADD_FAILURE() << "no such button on the box: " << boite->text().toStdString();
            // The box must still end, or the code that opened it would go on waiting.
            boite->done(0);
            return;
        }
        b->click();
    });
}

// One tick looks at the active modal window only: a new one consumes a step, the one already
// handled only adds to the waiting time.
void Repondeur::Sonder() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) {
        attente_ = 0;
        return;
    }
    // The QPointer becomes null when its window is destroyed, so a later window created at the
    // same address is not taken for the old one.
    if (w == dernier_.data()) {
        // A window that a step did not close would hang the test.
        attente_ += minuterie_.interval();
        // With the default 5000 ms and a 10 ms interval, the 501st further tick on the same window
        // brings attente_ to 5010 and fails the test.
        if (attente_ > delaiMs_) {
            ADD_FAILURE() << "a modal window stayed open: " << w->objectName().toStdString();
            attente_ = 0;
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
            else
                w->close();
        }
        return;
    }
    attente_ = 0;
    if (suivante_ >= etapes_.size()) {
        QString texte;
        if (auto* b = qobject_cast<QMessageBox*>(w)) texte = b->text();
        ADD_FAILURE() << "unexpected modal window " << w->objectName().toStdString() << ": "
                      << texte.toStdString();
        // Remembered even without a step, so that a window slow to go is not reported as
        // unexpected again at the next tick.
        dernier_ = w;
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
        return;
    }
    dernier_ = w;
    // The index moves on before the step runs, so Restantes no longer counts a step in progress,
    // even one that fails halfway.
    etapes_[suivante_++](w);
}

void InitialiserContenu() {
    // Registers the resources explicitly, since a linker may drop those of a static library. The
    // macro has to be used outside any namespace.
    Q_INIT_RESOURCE(contenu);
    Plateforme::AjouterDossierModules(QStringLiteral(VORLIA_APP_DIR));
}

int ExecuterTests(int& argc, char** argv) {
    // Each test process has its own runtime folder and settings store.
    QTemporaryDir racine;
    // Declared before the application, the folder is destroyed after it, and everything below it
    // is deleted then.
    racine.setAutoRemove(true);
    const QString execution = racine.path() + QStringLiteral("/run");
    QDir().mkpath(execution);
    // A runtime folder must be accessible to its owner alone.
    QFile::setPermissions(execution, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", execution.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (racine.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("VORLIA_REGISTRE", (racine.path() + QStringLiteral("/registre")).toLocal8Bit());
    qputenv("VORLIA_TEST_RACINE", racine.path().toLocal8Bit());
    ::testing::InitGoogleTest(&argc, argv);
    // Google Test has already taken its own flags out of argv. QApplication keeps a reference to
    // argc, which therefore has to outlive it.
    QApplication app(argc, argv);
    InitialiserContenu();
    const int resultat = RUN_ALL_TESTS();
    // Done while the QApplication still exists; it is destroyed only on return.
    Plateforme::Son::Liberer();
    return resultat;
}

QString DossierTemporaire(const QString& nom) {
    const QString racine = qEnvironmentVariable("VORLIA_TEST_RACINE");
    // Eight hexadecimal digits of a fresh UUID follow the name, as in "registre-1a2b3c4d", so two
    // calls with one name get separate folders.
    const QString chemin =
        racine + u'/' + nom + u'-' + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
    QDir().mkpath(chemin);
    return chemin;
}

bool MonterPetitDisque(const QString& point, const char* taille, std::string* raison) {
    // A size of "256k" gives "size=256k,mode=0700". The reason is written only on failure, so
    // raison must not be null.
    const QByteArray options = QByteArray("size=") + taille + ",mode=0700";
    if (::mount("tmpfs", QFile::encodeName(point).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData()) == 0)
        return true;
    *raison = std::strerror(errno);
    return false;
}

void DemonterPetitDisque(const QString& point) {
    ::umount2(QFile::encodeName(point).constData(), MNT_DETACH);
}

void NouveauRegistre() {
    const QString dossier = DossierTemporaire(QStringLiteral("registre"));
    // The variable changes before the reload, which would otherwise find the previous path.
    qputenv("VORLIA_REGISTRE", (dossier + QStringLiteral("/registre")).toLocal8Bit());
    Plateforme::Registre::Recharger();
}

void Attendre(int ms) {
    QElapsedTimer t;
    t.start();
    // The body runs before the time is tested, so a wait of 0 ms still makes one pass over the
    // pending events.
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    } while (t.elapsed() < ms);
}

bool AttendreQue(const std::function<bool()>& condition, int delaiMs) {
    QElapsedTimer t;
    t.start();
    // The condition is tested before the clock, so a change made by the last pass of events still
    // counts; with a delay of 0 it is tested once and no event runs.
    while (!condition()) {
        if (t.elapsed() >= delaiMs) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

QString ValeurRegistre(const QString& cle, const QString& nom) {
    // The marker tells a value that could not be read from one stored empty.
    QString v = QStringLiteral("<absente>");
    LectureValeurRegistre(cle, nom, v);
    return v;
}

void EcrireRegistre(const QString& cle, const QString& nom, const QString& valeur) {
    CreationCleRegistre(cle);
    EcritureValeurRegistre(cle, nom, valeur);
}

// LectureReglages compares the version and the date: another version would reset the folders, and
// a date 60 days old or more would call AffichageMisesAJour. The values written here avoid both.
void ReglagesPrecedents(const QString& dossier, const QString& lancement, const QString& langue) {
    EcrireRegistre(CleProduit, QStringLiteral("version"), Plateforme::Chaine(1000));
    EcrireRegistre(CleProduit, QStringLiteral("langue"), langue);
    EcrireRegistre(CleProduit, QStringLiteral("joueur"), QStringLiteral("Léa"));
    EcrireRegistre(CleProduit, QStringLiteral("répertoire"), dossier);
    EcrireRegistre(CleProduit, QStringLiteral("fichier de lancement"), lancement);
    EcrireRegistre(CleProduit, QStringLiteral("répertoire information"), dossier);
    EcrireRegistre(CleFamille, QStringLiteral("date"),
                   Plateforme::TexteDate(Plateforme::Aujourdhui()));
}

QString DossiersDeJeu(const QString& nom) {
    // The globals are set directly, without LectureReglages: no setting is read or written and the
    // current folder does not change.
    CheminApplication = QStringLiteral(VORLIA_APP_DIR);
    const QString dossier = DossierTemporaire(nom);
    RepertoireSauvegarde = dossier;
    RepertoireInformation = dossier;
    FichierParametrage = CheminComplet(dossier, NomParametrageDefaut);
    FichiersInfoPresents(dossier);
    HauteurFenetre = 0;
    LargeurFenetre = 0;
    return dossier;
}

void FichiersInfoPresents(const QString& dossier) {
    for (const char* nom : {"VORLIA.INF", "VORLENZ.INF"}) {
        QFile f(dossier + u'/' + QLatin1String(nom));
        // Opening for writing would empty an existing sheet file, hence the test first.
        if (!f.exists() && f.open(QIODevice::WriteOnly)) f.close();
    }
}

void EchapLaisseOuverte(QWidget* fenetre, std::initializer_list<const char*> controles) {
    for (const char* nom : controles) {
        auto* c = Controle<QWidget>(fenetre, nom);
        // Controle has already reported the missing control; the others are still tried.
        if (!c) continue;
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Escape);
        EXPECT_TRUE(fenetre->isVisible()) << "Escape in " << nom;
    }
    // A control may consume Escape or let it pass to its parents, so the window is also tried
    // directly.
    QTest::keyClick(fenetre, Qt::Key_Escape);
    EXPECT_TRUE(fenetre->isVisible()) << "Escape on the window";
}
