#include "engine/EcranPrincipal.h"
// PROVISOIRE
EcranPrincipal::EcranPrincipal() { setObjectName(QStringLiteral("EcranPrincipal")); }
EcranPrincipal::~EcranPrincipal() = default;
void EcranPrincipal::Form_Load() {}
void EcranPrincipal::Form_Activate() {}
bool EcranPrincipal::Form_Unload() { return false; }
void EcranPrincipal::FichierQuitter_Click() {}
void EcranPrincipal::closeEvent(QCloseEvent* e) { QMainWindow::closeEvent(e); }
bool EcranPrincipal::event(QEvent* e) { return QMainWindow::event(e); }
void EcranPrincipal::CreationControles() {}
void EcranPrincipal::CreationMenus() {}
void EcranPrincipal::ConnexionCommandes() {}
