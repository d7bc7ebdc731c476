#pragma once
// Message boxes: a prompt, a title, an icon, and OK or Yes/No buttons. A box
// plays the sound that the user's sound scheme names for its kind.

#include <QString>

namespace Plateforme {

enum class Icone { Aucune, Information, Exclamation, Critique, Question };
enum class Boutons { OK, OuiNon };
enum class Reponse { OK, Oui, Non };

Reponse MsgBox(const QString& prompt, Icone icone, const QString& titre,
               Boutons boutons = Boutons::OK);

// Where each kind of box finds its sound: the default value of this key of
// the settings store (the user's sound scheme).
QString CleSonBoite(Icone icone);

} // namespace Plateforme
