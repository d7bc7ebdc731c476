#pragma once
// Saved games: a running game written to a ".CAS" file between two
// questions and resumed later, once.

#include <QString>

// The save command: the penalties still owed are charged, then the file
// dialog names the file. Does nothing while no game is running.
void SauvegardePartie();
// The resume command: after the abandon question, the file dialog picks the
// file.
void ReprisePartie();

// Writes the running game; false after its own message when the folder
// cannot be written or the file was not written whole (nothing is then left
// under that name).
bool EcriturePartie(const QString& chemin);
// Restores a game; false when the file is of another version (after its own
// message), cut short or holds a value out of range: the game in memory is
// then untouched.
bool LecturePartie(const QString& chemin);
// A saved game names its parameter file in one record of Windows-1252 text,
// by its path or, in the current folder, by its bare name: false when neither
// fits, so that no saved game could lead back to the file.
bool CheminParametrageEnregistrable(const QString& chemin);
