#pragma once
// The message-box sounds of the user's sound scheme are blanked while the
// game runs and written back whenever it ends.

void SilenceSonsSysteme();
void RestaurationSonsSysteme();
