#pragma once
// The title module: the tables whose sizes belong to this title (cantons,
// region map, plate codes, stage weights) and the hooks that the engine calls
// at fixed points. This title adds the licence-plate stage.

#include "engine/Communs.h"

#include <QString>
#include <array>
#include <cstdint>

struct SegmentPoints {
    std::uint8_t Groupe = 0;
    std::int16_t Abscisse = 0;
    std::uint8_t NumeroPays = 0;
};

inline constexpr int MaxSegmentsPoints = 3920;
inline constexpr int MaxIndexLignes = 458;

extern std::array<DescriptionPays, NombreCantons + 1> DonneesPays;
extern std::array<SegmentPoints, MaxSegmentsPoints> SegmentsPoints;
extern std::array<std::int16_t, MaxIndexLignes> IndexLignes;
extern std::array<QString, NombreCantons + 1> Plaques;
extern std::array<std::int16_t, 5> CoefEtape;
extern std::int32_t ValeurPoint;
extern std::array<std::int16_t, NombreCantons + 1> OrdrePertes;

// Hooks.
void ChargementPlaques();
void InitialisationSpecifique();
void ActionSpecifique(std::int16_t canton);
void ActionSpecifique(const QString& texte);
std::int32_t CouleurPerteSpecifique(std::int16_t etape, std::int16_t canton);
void DispositionSpecifique();
void AffichageRondSpecifique(std::int16_t canton, bool cible, std::int16_t x, std::int16_t y);
void LibelleCibleSpecifique();
std::int16_t IndiceRegionSpecifique(std::int16_t index);
void AffichageRegionSpecifique(std::int16_t canton);
void VisibiliteCibleSpecifique();
void MessageEtapeSuivante(QString& message, std::int16_t suivante);
void PreparationEtapeSpecifique();
void CoefficientsEtapes();
void LibellesSpecifiques();
