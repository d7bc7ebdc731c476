#pragma once
// The folder dialog: the save folder (ContexteDialogue 7) or the folder of
// the information-sheet files (6), chosen or created. OK stores a writable
// folder; the close box stores nothing.

// Shows the dialog modally for ContexteDialogue; the opener reads the
// outcome from the folders it stored.
void AffichageParametrageRepertoires();
