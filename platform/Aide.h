#pragma once
// Help: one help file per language in the game's own text format, shown in a
// help window at a numbered topic. F1 in any window opens the help file of
// the application at that window's topic.

#include <QString>
#include <map>

class QWidget;

namespace Plateforme::Aide {

struct Sujet {
    QString Titre;
    QString Corps;
};

// Parses a help file: "@sujet N Title" lines start topics.
std::map<int, Sujet> LireFichierAide(const QString& chemin);

// The help file that F1 opens, in the current language.
void FixerFichier(const QString& chemin);
QString Fichier();

// A window's help topic; a control without one uses its window's.
void FixerContexte(QWidget* w, int contexte);
int Contexte(const QWidget* w);

// Opens the help window at a topic of the application's help file.
void Afficher(int contexte);
// F1 as if pressed in the active window.
void AppuyerF1();

// Topic shown last (0 when none), for tests.
int SujetAffiche();
// Installs the F1 key on the application (once, at start-up).
void Installer();

} // namespace Plateforme::Aide
