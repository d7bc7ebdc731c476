#pragma once
// Markers, colour swatches, button pictures, the splash picture and the window icon.

#include <QColor>
#include <QImage>
#include <QString>
#include <map>

namespace Contenu {

// Disc marker of the given size with a thin dark rim; transparent around it.
QImage Rond(int largeur, int hauteur, const QColor& couleur);
QImage Cible();
// A 7 x 8 swatch of the colour window: disc with a one-pixel highlight on its right side.
QImage Pastille(const QColor& couleur);
extern const QColor CouleursPalette[40];

// Button pictures by their resource name under images/ (for example "scores/fermer.png").
std::map<QString, QImage> Boutons(const QString& famillePolice);

// Splash view and window icon, made from the map with every canton in its strong colour.
QImage Patience(const QImage& carteVive);
QImage Icone(const QImage& masquePays);

} // namespace Contenu
