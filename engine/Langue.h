#pragma once
// The interface language, switched at any moment from the language menu.

#include <cstdint>

// The language menu's numbers: French, German, and the item that only tells
// the player which languages there are.
namespace LangueJeu {
inline constexpr std::int16_t Francais = 1;
inline constexpr std::int16_t Allemand = 2;
inline constexpr std::int16_t Autre = 3;
} // namespace LangueJeu

// Shows the interface in another language and stores the choice; the mode
// and a running game go on as they were.
void ChangementLangue(std::int16_t langue);

// F1 opens the help file of the current language from now on.
void FichierAideDeLaLangue();
