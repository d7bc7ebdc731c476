/*
 * Finds a shared library in a list of folders and resolves its entry points, all or nothing.
 * DossiersModules gives the default folders, and ChargerModule tries each in order until one fits.
 */
#include "platform/Module.h"

#include <QCoreApplication>
#include <QLibrary>

namespace Plateforme {

QStringList DossiersModules() {
    QStringList dossiers{QCoreApplication::applicationDirPath()};
#ifdef VORLIA_DOSSIER_MODULES
    dossiers << QStringLiteral(VORLIA_DOSSIER_MODULES);
#endif
    return dossiers;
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
            // A missing symbol leaves `fonctions` shorter than `symboles`, so this library is
            // unloaded and the next folder tried.
            if (!f) break;
            fonctions.push_back(f);
        }
        if (fonctions.size() == symboles.size()) return fonctions;
        module.unload();
    }
    return {};
}

} // namespace Plateforme
