/*
 * Finds shared libraries by name in a list of folders, resolves their entry points and remembers
 * the outcome under the module's name. ChargerModule makes one search and records nothing; Module
 * keeps its answer in the static state, which ModuleDejaCharge reads and ChercherModuleDans
 * resets.
 */
#include "platform/Module.h"

#include <QCoreApplication>
#include <QLibrary>
#include <map>

namespace Plateforme {

namespace {

struct Recherche {
    std::optional<QStringList> dossiers;
    bool faite = false;
    std::vector<QFunctionPointer> fonctions;
};

struct Etat {
    QStringList dossiersAjoutes;
    std::map<QString, Recherche> modules;
};
Etat& E() {
    static Etat e;
    return e;
}

} // namespace

QStringList DossiersModules() {
    return QStringList{QCoreApplication::applicationDirPath()} + E().dossiersAjoutes;
}

void AjouterDossierModules(const QString& dossier) {
    E().dossiersAjoutes << dossier;
}

std::vector<QFunctionPointer> ChargerModule(const QString& nom,
                                            std::initializer_list<const char*> symboles,
                                            const QStringList& dossiers) {
    for (const QString& d : dossiers) {
        // The library stays loaded when the object goes, unless unloaded.
        QLibrary module(d + u'/' + nom);
        if (!module.load()) continue;
        std::vector<QFunctionPointer> fonctions;
        for (const char* s : symboles) {
            const QFunctionPointer f = module.resolve(s);
            if (!f) break;
            fonctions.push_back(f);
        }
        // All or nothing: with two symbols wanted and one resolved, the sizes are 2 and 1, so the
        // module is unloaded and the next folder tried.
        if (fonctions.size() == symboles.size()) return fonctions;
        module.unload();
    }
    return {};
}

const std::vector<QFunctionPointer>& Module(const QString& nom,
                                            std::initializer_list<const char*> symboles) {
    // The first call's symbols decide: a later call for this name gets the stored vector whatever
    // list it passes.
    Recherche& r = E().modules[nom];
    if (!r.faite) {
        r.faite = true;
        r.fonctions = ChargerModule(nom, symboles, r.dossiers.value_or(DossiersModules()));
    }
    return r.fonctions;
}

const std::vector<QFunctionPointer>& ModuleDejaCharge(const QString& nom) {
    // A name not seen yet gets an entry with `faite` false, so Module still searches later.
    return E().modules[nom].fonctions;
}

void ChercherModuleDans(const QString& nom, std::optional<QStringList> dossiers) {
    E().modules[nom] = Recherche{std::move(dossiers), false, {}};
}

} // namespace Plateforme
