#pragma once
// The about box: the title, the version line and the maker's credits.

void AffichageAPropos();
