#pragma once
// Start-up settings: version, language, player, folders and launch file come
// from the settings store, with the defaults of a first run and of a new
// version; the save folder is made current and the message-box sounds are
// silenced.

void LectureReglages();
void ReglagesInitiaux();
void MiseAJourReglages();

// False when the settings key could be neither opened nor created: the game
// then runs on its defaults and stores nothing.
bool ReglagesEnregistrables();
