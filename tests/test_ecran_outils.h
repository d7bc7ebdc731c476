#pragma once
// The main window opened on a fixed screen for the tests, as the program
// opens it once the settings are read and the region map is loaded.

#include "engine/EcranPrincipal.h"
#include "platform/Ecran.h"

#include <gtest/gtest.h>
#include <memory>

// A screen of this size whose work area ends at `basZone`.
Plateforme::EcranFixe EcranDeTest(int largeur, int hauteur, int basZone, int bits = 32);

class EcranTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Loads and shows the main window on this screen.
    EcranPrincipal* Ouvrir(const Plateforme::EcranFixe& ecran);
    // Puts the window back at the top of a screen `largeur` wide whose work
    // area leaves the viewport `hauteurVue` pixels, as at the first sizing.
    void Preparer(int largeur, int hauteurVue, bool pleineLargeur = false);
    // The same, then the viewport is sized again.
    void Redimensionner(int largeur, int hauteurVue, bool pleineLargeur = false);
    // Screen top of the viewport with the window where it stands.
    int HautVue() const;
    std::unique_ptr<EcranPrincipal> ecran;
    QString dossier;
};
