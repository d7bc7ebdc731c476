#pragma once
// The parametrisation panel beside the map: the cantons in play are chosen
// on the map, the stage order on a grid of check boxes; and the menu bodies
// that show or define a parametrisation and enter revision mode.

#include <cstdint>

class EcranPrincipal;

// Creates the panel's labels, grid, options and buttons on the main window,
// hidden, and connects them.
void CreationPanneauParametrage(EcranPrincipal& ecran);

// Sets the panel up for mode 5 (editable) or 6 (read-only).
void AffichagePanneauParametrage();
// The rules of the grid, run whenever a box changes, by the player or by
// the program (17: the save option).
void ChoixOrdreEtapes(std::int16_t index);
// OK (1) and Annuler (2).
void BTN_Click(std::int16_t index);
void ValidationParametrage();
void AnnulationParametrage();

// Menu bodies; each asks first whether to abandon a running game.
void DefinitionParametrage();
void AffichageParametrageCourant();
void UtilisationParametrageDefaut();
void ModeRevision();
// What the define, show, default and reload commands share once the game is
// given up: the board of mode 5 or 6 with the panel.
void EntreeModeParametrage(std::int16_t mode);
