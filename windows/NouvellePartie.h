#pragma once
// The new-game dialog: the player's name and the level.

// Shows the dialog modally; the outcome is in EtapeEnCours afterwards.
void AffichageNouvellePartie();
