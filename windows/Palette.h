#pragma once
// The marker colour window: 40 swatches, one of which becomes the picture of
// the markers still to find or of the markers found, until the program ends.

#include <QString>
#include <cstdint>

// Values of CibleCouleur.
inline constexpr std::int16_t CouleurATrouver = 1; // the template RondVille
inline constexpr std::int16_t CouleurTrouvee = 2;  // the template RondPref

inline constexpr int NombreCouleurs = 40;
// The tooltip of swatch `index` (1 to 40).
QString NomCouleur(int index);

// Shows the window modally for CibleCouleur; returns when it is closed.
void AffichagePalette();
