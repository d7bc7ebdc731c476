#include "windows/APropos.h"

#include "engine/Communs.h"
#include "platform/Boites.h"

void AffichageAPropos() {
    Plateforme::MsgBox(Textes[110] + Textes[0] + QChar(10) + Textes[16],
                       Plateforme::Icone::Information, Textes[17]);
}
