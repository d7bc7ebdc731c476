#pragma once
// Files written for the engine: the region map, the canton records and the resource list.

#include "donnees.h"
#include "geographie.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

namespace Contenu {

// Region map limits of the engine's tables.
inline constexpr int MaxSegments = 3920;
inline constexpr int MaxSeparateurs = 458;
// The map viewport's frame: the region map is in map pixels plus this offset on both axes.
inline constexpr int DecalageCadre = 2;

struct BilanPoints {
    int segments = 0;
    int separateurs = 0;
};

// Throws std::runtime_error when the runs or rows exceed the engine's tables.
QByteArray FichierPoints(const Geographie& g, BilanPoints* bilan);

QByteArray TableCantons(const Donnees& d, const Geographie& g);

// `fichiers`: paths relative to the resource file, each also its resource alias, except
// "cantons.txt", which is published as textes/cantons.txt.
QByteArray ListeRessources(const QStringList& fichiers,
                           const std::vector<std::pair<QString, QString>>& aliasSupplementaires);

} // namespace Contenu
