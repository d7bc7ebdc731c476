#pragma once
// Message boxes: a prompt, a title, an icon, and OK or Yes/No buttons. A box
// plays the sound that the user's sound scheme names for its kind.

#include <QString>
#include <functional>

namespace Plateforme {

enum class Icone { Aucune, Information, Exclamation, Critique, Question };
enum class Boutons { OK, OuiNon };
enum class Reponse { OK, Oui, Non };

Reponse MsgBox(const QString& prompt, Icone icone, const QString& titre,
               Boutons boutons = Boutons::OK);

// While set, every box goes to this function instead of the screen (for
// tests that run many boxes without an event loop); empty to show them again.
using RepondantBoites =
    std::function<Reponse(const QString& prompt, Icone icone, const QString& titre, Boutons)>;
void SimulerBoites(RepondantBoites repondant);

// Where each kind of box finds its sound: the default value of this key of
// the settings store (the user's sound scheme).
QString CleSonBoite(Icone icone);

} // namespace Plateforme
