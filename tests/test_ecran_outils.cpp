/*
 * Builds the simulated screens and the main window that the screen tests share. SetUp prepares
 * settings, texts, folders and game state, then Ouvrir creates the window. Preparer and
 * Redimensionner need that window to exist, since they measure it.
 */
#include "tests/test_ecran_outils.h"

#include "engine/Communs.h"
#include "engine/Defilement.h"
#include "engine/Points.h"
#include "engine/Textes.h"
#include "engine/title/Titre.h"
#include "platform/Controles.h"
#include "storage/Registre.h"
#include "tests/Outils.h"

#include <QApplication>

Plateforme::EcranFixe EcranDeTest(int largeur, int hauteur, int basZone, int bits) {
    Plateforme::EcranFixe e;
    e.Largeur = largeur;
    e.Hauteur = hauteur;
    e.Bits = bits;
    e.ZoneTravail = {0, 0, largeur, basZone};
    e.Modes = {Plateforme::ModeEcran{largeur, hauteur, bits}};
    return e;
}

void EcranTest::SetUp() {
    NouveauRegistre();
    // Otherwise Qt would quit the application when a test closes its last window.
    QApplication::setQuitOnLastWindowClosed(false);
    Langue = 1;
    ChargementTextes();
    dossier = DossiersDeJeu(QStringLiteral("sauvegarde"));
    RemiseAZeroJeu();
    SonActif = true;
    ASSERT_TRUE(ChargementPoints());
}

void EcranTest::TearDown() {
    // The window goes while its simulated screen is still in force.
    ecran.reset();
    Plateforme::SimulerEcran(std::nullopt);
}

EcranPrincipal* EcranTest::Ouvrir(const Plateforme::EcranFixe& e) {
    Plateforme::SimulerEcran(e);
    ecran = std::make_unique<EcranPrincipal>();
    ecran->show();
    QCoreApplication::processEvents();
    return ecran.get();
}

int EcranTest::HautVue() const {
    return Plateforme::RectangleFenetre(ecran->Carte).Top - Plateforme::Top(ecran->Carte);
}

void EcranTest::Preparer(int largeur, int hauteurVue, bool pleineLargeur) {
    // The window moves first because HautVue depends on where it stands. With a HautVue of 60 and
    // a hauteurVue of 400, the work area ends at 465.
    Plateforme::SetFenetreTop(ecran.get(), 0);
    const int haut = HautVue() + 5;
    Plateforme::SimulerEcran(EcranDeTest(largeur, 2000, haut + hauteurVue));
    LargeurEcran = largeur;
    HauteurFenetre = 0;
    LargeurFenetre = 0;
    CartePleineLargeur = pleineLargeur;
}

void EcranTest::Redimensionner(int largeur, int hauteurVue, bool pleineLargeur) {
    Preparer(largeur, hauteurVue, pleineLargeur);
    DimensionnementCarte();
}
