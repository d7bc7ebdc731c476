#pragma once
// What each canton shows on the map: its named picture, its outline and its
// capital marker, by mode, level and state; the flag of the question.

#include <cstdint>

void AffichageRegion(std::int16_t canton);
void AffichageRond(std::int16_t canton, bool cible, std::int16_t x, std::int16_t y);
void RafraichissementCarte();
void AffichageDrapeau(std::int16_t canton);
void MasquagePanneauParametrage();
void MasquageReperes();
void MasquagePanneauJeu();
