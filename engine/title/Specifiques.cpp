/*
 * Holds the title's tables and fills Plaques from field 5 of the strings numbered 2000 plus the
 * canton, so canton 1 reads string 2001; slot 0 is left untouched and the remaining hooks do
 * nothing.
 */
#include "engine/title/Specifiques.h"

#include "engine/Textes.h"
#include "platform/TableChaines.h"

std::array<DescriptionPays, NombreCantons + 1> DonneesPays;
std::array<SegmentPoints, MaxSegmentsPoints> SegmentsPoints;
std::array<std::int16_t, MaxIndexLignes> IndexLignes{};
std::array<QString, NombreCantons + 1> Plaques;
std::array<std::int16_t, 5> CoefEtape{};
std::int32_t ValeurPoint = 0;
std::array<std::int16_t, NombreCantons + 1> OrdrePertes{};

void ChargementPlaques() {
    for (int i = 1; i <= NombreCantons; ++i)
        Plaques[i] = ExtractionChamp(Plateforme::Chaine(2000 + i), 5);
}

void InitialisationSpecifique() {}
void ActionSpecifique(std::int16_t) {}
void ActionSpecifique(const QString&) {}
