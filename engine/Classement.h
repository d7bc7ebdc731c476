#pragma once
// The end of a game: its entry into the top ten of its level, and the
// question asked before a running game is given up.

void ClassementScore();
// True when the caller may go on: no game was running, or the player agreed
// to abandon it (which scores and ranks it).
bool ConfirmationAbandon();
