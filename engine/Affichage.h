#pragma once
// What each canton shows on the map: its named picture, its outline and its
// capital marker, by mode, level and state; the flag of the question.

#include <cstdint>

class EcranPrincipal;
namespace Plateforme {
class Image;
}

void AffichageRegion(std::int16_t canton);
void AffichageRond(std::int16_t canton, bool cible, std::int16_t x, std::int16_t y);
void RafraichissementCarte();
void AffichageDrapeau(std::int16_t canton);
void MasquagePanneauParametrage();
void MasquageReperes();
void MasquagePanneauJeu();

// Shared with the title hooks, which draw their own stages by the same rules.
// The marker of canton i takes a template's picture and size and is centred
// on the default marker's box at the capital point.
void GabaritRond(EcranPrincipal* e, std::int16_t i, const Plateforme::Image* gabarit);
// A stage's marker by level: the help marker, found and excluded cantons,
// the capital as tooltip in learning mode.
void RondParNiveau(EcranPrincipal* e, std::int16_t i);
// A stage's named picture, outline and marker by level; `nomsCherches` in
// the stage where the names are what the player looks for.
void VisibiliteParNiveau(EcranPrincipal* e, std::int16_t i, bool nomsCherches);
