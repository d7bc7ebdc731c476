#include "windows/SelectionPartie.h"

#include "engine/Communs.h"

void AffichageSelectionPartie() {
    DialogueValide = false;
}
