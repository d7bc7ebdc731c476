#pragma once
// The life of a game: its start, the board of each stage, the question draw,
// the passage from stage to stage and the side boxes.

#include <QString>
#include <cstdint>

class EcranPrincipal;

void LancementNouvellePartie();
void MiseEnPlaceEtape();
void TirageQuestion();
// The score and the remaining count shown, then the next question drawn.
void AffichageCompteursEtQuestion();
void EtapeSuivante();
void AffichageBoites();
void AffichageRestants(std::int16_t n);
std::int32_t CouleurEtape(std::int16_t etape);
// The end of a finished or lost game: ranked, then the board reset and hidden.
void FinDePartie();
// Back to idle, unranked: the question on screen dropped, the markers and the
// game panel hidden.
void MiseAuRepos();

// Shared with the title hooks, which set up their own stages by the same
// rules.
// The question text placed beneath the question header.
void TexteSousLEnTete(EcranPrincipal* e);
// A question asked as a text, as in the capitals stage: the text beneath
// the header at 10 points, no picture.
void QuestionEnTexte(EcranPrincipal* e);
// Shows or hides the question text and the question picture with its box.
void MontrerQuestion(EcranPrincipal* e, bool texte, bool image);
// The stage-change message: the intro of the stage just finished, then the
// target of the next, each for stages 1 to `derniere` only.
void TexteChangementEtape(QString& message, std::int16_t etape, std::int16_t suivante,
                          std::int16_t derniere);
