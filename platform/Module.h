#pragma once
// The program's modules: shared libraries beside it that carry what only
// some sessions need (sound, web transfers), so that their libraries are
// loaded when first used instead of at every start.

#include <QFunctionPointer>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>
#include <vector>

namespace Plateforme {

// Where the modules are looked for: the program's folder, then the folders
// added below. The game adds none.
QStringList DossiersModules();
// For programs built away from their modules (the tests): one more folder to
// look in, after the program's.
void AjouterDossierModules(const QString& dossier);

// The entry points `symboles` of the module `nom` (file name without its
// suffix), in that order, from the first of `dossiers` that holds a module
// with all of them; empty when there is none. A module once loaded stays
// until the end.
std::vector<QFunctionPointer> ChargerModule(const QString& nom,
                                            std::initializer_list<const char*> symboles,
                                            const QStringList& dossiers = DossiersModules());

// The same, looked for at the first call only: later calls give the first
// answer, found or not, without looking again.
const std::vector<QFunctionPointer>& Module(const QString& nom,
                                            std::initializer_list<const char*> symboles);
// What the first call gave, without looking when there was none yet.
const std::vector<QFunctionPointer>& ModuleDejaCharge(const QString& nom);

// For the tests: the module `nom` is looked for afresh at its next use, in
// `dossiers` only (nullopt: where the program looks).
void ChercherModuleDans(const QString& nom, std::optional<QStringList> dossiers);

} // namespace Plateforme
