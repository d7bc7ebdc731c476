/*
 * Plays sounds through entry points of a separately loaded module, or only lists the requested
 * paths while recording is on. The module is looked for at the first real playback or at
 * Precharger, whichever comes first.
 */
#include "platform/Son.h"

#include "platform/Module.h"

#include <QFileInfo>

namespace Plateforme::Son {

namespace {
using FonctionJouer = void (*)(const QString*);
using FonctionLiberer = void (*)();

struct Etat {
    bool enregistrement = false;
    QStringList joues;
};
Etat& E() {
    static Etat e;
    return e;
}

const QString NomModule = QStringLiteral("vorlia_son");

// The order of the names fixes the indexes used below: 0 plays, 1 releases.
const std::vector<QFunctionPointer>& Lecteur() {
    return Module(NomModule, {"vorlia_son_jouer", "vorlia_son_liberer"});
}
} // namespace

void Jouer(const QString& chemin) {
    Etat& e = E();
    if (e.enregistrement) {
        e.joues << chemin;
        return;
    }
    if (!QFileInfo(chemin).isFile()) return;
    const auto& f = Lecteur();
    if (!f.empty()) reinterpret_cast<FonctionJouer>(f[0])(&chemin);
}

void Precharger() {
    if (!E().enregistrement) Lecteur();
}

void Liberer() {
    // Never loaded for this.
    const auto& f = ModuleDejaCharge(NomModule);
    if (!f.empty()) reinterpret_cast<FonctionLiberer>(f[1])();
}

void Enregistrer(bool actif) {
    // Switching recording off keeps the list until OublierJoues.
    E().enregistrement = actif;
}
const QStringList& Joues() {
    return E().joues;
}
void OublierJoues() {
    E().joues.clear();
}

} // namespace Plateforme::Son
