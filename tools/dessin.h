#pragma once
// The map picture and the two pictures of each canton drawn over it.

#include "donnees.h"
#include "geographie.h"

#include <QFont>
#include <QImage>
#include <QPoint>

namespace Contenu {

QImage DessinCarte(const Donnees& d, const Geographie& g);

// The bare outline `inv`: the territory pale and hatched, its border drawn; tight box.
QImage DessinContour(const Donnees& d, const Geographie& g, int canton);

// The named picture `Pays`: the territory in its strong colour with the name written on it.
// Its origin is the outline's; it only grows right and down where the name needs room.
// With an empty name, the territory alone.
QImage DessinNomme(const Donnees& d, const Geographie& g, int canton, const QString& nom,
                   const QString& famillePolice);

// The outline scaled down to fit the question picture.
QImage Miniature(const QImage& contour, int largeurMax, int hauteurMax);

// Map with the named pictures and the default markers placed on it, to look at the result.
QImage Apercu(const QImage& carte, const Geographie& g, const std::vector<QImage>& images,
              const QImage& marqueur);

} // namespace Contenu
