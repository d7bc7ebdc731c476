#include "platform/Couleur.h"

#include <QApplication>
#include <QPalette>

namespace Plateforme {

QColor CouleurValeur(std::int32_t valeur) {
    const auto v = static_cast<std::uint32_t>(valeur);
    if (v & 0x80000000u) {
        // The scheme's colours by their index, from the application palette.
        const QPalette p = QApplication::palette();
        switch (v & 0xFFu) {
        case 5: // window ground
            return p.color(QPalette::Base);
        case 8: // window text
            return p.color(QPalette::Text);
        case 13: // selection
            return p.color(QPalette::Highlight);
        case 0: // scroll bar: a shade below the buttons, as the desktop draws its troughs
        default:
            return p.color(QPalette::Button).darker(112);
        }
    }
    return QColor(static_cast<int>(v & 0xFFu), static_cast<int>((v >> 8) & 0xFFu),
                  static_cast<int>((v >> 16) & 0xFFu));
}

} // namespace Plateforme
