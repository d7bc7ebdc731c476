#pragma once
// Start-up work that the GUI thread would otherwise stop and wait for, done
// ahead on threads of their own: fontconfig reads its configuration and
// caches while the application object is being made; then Qt's font
// database is filled from them, and the session bus connection that the
// accessibility bridge asks for at the first change of a widget is made
// (where no bus runs, asking for one starts a process that fails).

namespace Plateforme::Preparation {

// Before the application object exists.
void AvantApplication();
// Once it exists.
void ApresApplication();
// Waits for all of it; before the application object goes.
void Fin();

} // namespace Plateforme::Preparation
