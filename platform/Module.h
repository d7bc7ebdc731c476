#pragma once
// The program's modules: shared libraries beside it that carry what only
// some sessions need (sound, web transfers), so that their libraries are
// loaded when first used instead of at every start.

#include <QFunctionPointer>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

namespace Plateforme {

// Where the modules are looked for, in order: the program's folder, then
// the build's application folder (for programs built elsewhere, such as the
// tests).
QStringList DossiersModules();

// The entry points `symboles` of the module `nom` (file name without its
// suffix), in that order, from the first of `dossiers` that holds a module
// with all of them; empty when there is none. A module once loaded stays
// until the end.
std::vector<QFunctionPointer> ChargerModule(const QString& nom,
                                            std::initializer_list<const char*> symboles,
                                            const QStringList& dossiers = DossiersModules());

} // namespace Plateforme
