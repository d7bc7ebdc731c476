#pragma once
// Topics of the help file that F1 opens in each window.

namespace ContexteAide {
// The main window during a game or idle; also the file dialog and the sheet
// editor.
constexpr int Jeu = 10;
constexpr int NouvellePartie = 20;
// The main window while a parametrisation is defined or shown.
constexpr int Parametrage = 65;
constexpr int AffichageScores = 90;
constexpr int FicheInformation = 160;
constexpr int Dossiers = 180;
} // namespace ContexteAide
