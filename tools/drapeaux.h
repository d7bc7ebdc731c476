#pragma once
// Cantonal flags drawn from their heraldic description.

#include "donnees.h"

#include <QImage>

namespace Contenu {

inline constexpr int CoteDrapeau = 125;

// Throws std::runtime_error on an unknown division or charge.
QImage DessinDrapeau(const Blason& b);

} // namespace Contenu
