#include "windows/APropos.h"

#include "engine/Communs.h"
#include "platform/Boites.h"

void AffichageAPropos() {
    // "Les cantons vorlias ", the version line, then the credits; "A propos..."
    Plateforme::MsgBox(Textes[110] + Textes[0] + QChar(10) + Textes[16],
                       Plateforme::Icone::Information, Textes[17]);
}
