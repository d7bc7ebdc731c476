#pragma once
// The file-choice dialog: names a saved game or a parameter file to write,
// or picks one to read, for ContexteDialogue and TypeFichier; its OK button
// does the whole job. DialogueValide tells a completed save.

// Shows the dialog modally and returns once it is closed.
void AffichageSelectionPartie();
