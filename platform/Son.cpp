#include "platform/Son.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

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

// The player module beside the program (or, for a program built elsewhere
// such as the tests, in the build's application folder); once loaded it
// stays until the end.
bool Module() {
    Etat& e = E();
    if (e.essaye) return e.jouer != nullptr;
    e.essaye = true;
    QStringList dossiers{QCoreApplication::applicationDirPath()};
#ifdef VORLIA_DOSSIER_MODULES
    dossiers << QStringLiteral(VORLIA_DOSSIER_MODULES);
#endif
    for (const QString& d : dossiers) {
        auto* module = new QLibrary(d + QStringLiteral("/vorlia_son"));
        if (module->load()) {
            e.jouer = reinterpret_cast<FonctionJouer>(module->resolve("vorlia_son_jouer"));
            e.liberer = reinterpret_cast<FonctionLiberer>(module->resolve("vorlia_son_liberer"));
            if (e.jouer && e.liberer) return true;
            e.jouer = nullptr;
            e.liberer = nullptr;
            module->unload();
        }
        delete module;
    }
    return false;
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
