#pragma once
// Test helpers: answering modal windows and message boxes, fresh folders and
// a fresh settings store.

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

// Answers the modal windows that the code under test opens, in order. Each
// step receives the active modal widget and must close it (or act on it).
// A modal window with no step left, or a step whose window never comes,
// fails the test instead of hanging.
class Repondeur {
  public:
    explicit Repondeur(int delaiMs = 5000);
    ~Repondeur();
    Repondeur& Etape(std::function<void(QWidget*)> action);
    // The next message box is answered with this button; its text and title
    // are recorded.
    Repondeur& Boite(QMessageBox::StandardButton bouton = QMessageBox::Ok);
    QStringList Textes;
    QStringList Titres;
    std::vector<QMessageBox::Icon> Icones;
    int Restantes() const { return static_cast<int>(etapes_.size() - suivante_); }
    // Checks that every step ran; reported as a test failure otherwise.
    void Verifier();

  private:
    void Sonder();
    std::vector<std::function<void(QWidget*)>> etapes_;
    std::size_t suivante_ = 0;
    QPointer<QWidget> dernier_;
    QTimer minuterie_;
    int delaiMs_;
    int attente_ = 0;
    bool verifie_ = false;
};

// The program's built-in content, and its modules where the build puts them,
// for a process that starts outside main.cpp and away from the program.
void InitialiserContenu();
// Runs every test in a process of its own: a fresh root folder holding the
// runtime folder, the configuration and the settings store; returns the
// process's exit code.
int ExecuterTests(int& argc, char** argv);

// The child control of a window by its name; a test failure when it has none.
template <class T> T* Controle(QWidget* fenetre, const char* nom) {
    auto* c = fenetre->findChild<T*>(QString::fromUtf8(nom));
    EXPECT_NE(c, nullptr) << nom;
    return c;
}

// A fresh empty folder for the current test, under the process's own root.
QString DossierTemporaire(const QString& nom);
// Mounts a small tmpfs of `taille` ("256k") on the folder `point`, for the
// full-disk cases; false with the system's reason when this process may not.
bool MonterPetitDisque(const QString& point, const char* taille, std::string* raison);
// Detaches what MonterPetitDisque mounted, even while files are open on it.
void DemonterPetitDisque(const QString& point);
// Forgets the settings store and points it to a new empty file.
void NouveauRegistre();
// Points the application folder at the built program's and the save and
// information folders and the launch file at a fresh folder holding both
// sheet files, with the window sizes not yet fixed; returns that folder.
QString DossiersDeJeu(const QString& nom);
// Both information-sheet files in a folder (empty when they were missing),
// so that the main window's start-up creates none.
void FichiersInfoPresents(const QString& dossier);
// The settings a previous run of this version left: the player Léa in
// language `langue` (as stored), saving and keeping the sheets in `dossier`,
// starting on `lancement`, last run today.
void ReglagesPrecedents(const QString& dossier, const QString& lancement, const QString& langue);
// A value of the settings store, or "<absente>" when it cannot be read.
QString ValeurRegistre(const QString& cle, const QString& nom);
// Writes a value, creating its key first.
void EcrireRegistre(const QString& cle, const QString& nom, const QString& valeur);
// Runs pending events for a moment.
void Attendre(int ms = 0);
// Runs events until `condition` holds, for at most `delaiMs`; returns whether
// it holds. Wait on this, never on a fixed time.
bool AttendreQue(const std::function<bool()>& condition, int delaiMs = 5000);
// Presses Escape on each named control of an open window, with the focus on
// it, then on the window itself: a test failure each time it closes.
void EchapLaisseOuverte(QWidget* fenetre, std::initializer_list<const char*> controles);
