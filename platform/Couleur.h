#pragma once
// The game's 32-bit colour values: red in the lowest byte, green, then blue;
// a value with the top bit set stands for a colour of the desktop's scheme.

#include <QColor>
#include <cstdint>

namespace Plateforme {

inline constexpr std::int32_t Vert = 0xFF00;
inline constexpr std::int32_t Rouge = 0xFF;
// System colour 0 of the desktop scheme: the scroll bars' ground.
inline constexpr std::int32_t CouleurBarreDefilement = static_cast<std::int32_t>(0x80000000u);

QColor CouleurValeur(std::int32_t valeur);

} // namespace Plateforme
