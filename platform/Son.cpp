/*
 * Passes play requests to a separately loaded player module or, while recording is on, only
 * collects their paths. One shared state object, reached through E(), holds the recording flag,
 * the collected paths and the module's two entry points. Jouer and Precharger go through Module()
 * to fill in those pointers, and Liberer uses what is there without loading anything.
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
    bool essaye = false;
    FonctionJouer jouer = nullptr;
    FonctionLiberer liberer = nullptr;
};
Etat& E() {
    static Etat e;
    return e;
}

// The player module, looked for once.
bool Module() {
    Etat& e = E();
    if (e.essaye) return e.jouer != nullptr;
    // Set before the load is tried, so a failure is remembered too and later sounds give up at
    // once.
    e.essaye = true;
    const auto f =
        ChargerModule(QStringLiteral("vorlia_son"), {"vorlia_son_jouer", "vorlia_son_liberer"});
    if (f.empty()) return false;
    e.jouer = reinterpret_cast<FonctionJouer>(f[0]);
    e.liberer = reinterpret_cast<FonctionLiberer>(f[1]);
    return true;
}
} // namespace

void Jouer(const QString& chemin) {
    Etat& e = E();
    if (e.enregistrement) {
        e.joues << chemin;
        return;
    }
    if (!QFileInfo(chemin).isFile() || !Module()) return;
    e.jouer(&chemin);
}

void Precharger() {
    if (!E().enregistrement) Module();
}

void Liberer() {
    if (E().liberer) E().liberer();
}

void Enregistrer(bool actif) {
    E().enregistrement = actif;
}
const QStringList& Joues() {
    return E().joues;
}
void OublierJoues() {
    E().joues.clear();
}

} // namespace Plateforme::Son
