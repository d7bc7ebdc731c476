/*
 * Gives the game's global state values that differ from those at rest, resets it, and checks that
 * the game is at rest again while the player's name is kept.
 */
#include "engine/Communs.h"
#include "engine/title/Titre.h"

#include <gtest/gtest.h>

TEST(Communs, LaRemiseAZeroRendUnJeuAuRepos) {
    EtapeEnCours = Mode::Drapeaux;
    Niveau = NiveauJeu::Expert;
    // An order with a step moved and others absent; the reset must restore 0 to 4, each at its own
    // index.
    OrdreEtapes = {0, 3, 1, 0, 0};
    Apprentissage = true;
    Score = 4242;
    PaysCherche = 7;
    AucuneReponse = false;
    AssistanceUtilisee = true;
    DonneesPays[5].Exclu = true;
    DonneesPays[6].Trouve = true;
    DonneesPays[6].Pertes[2] = 3;
    DonneesPays[6].TrouveEtape[1] = true;
    Joueur = QStringLiteral("Zoé");

    RemiseAZeroJeu();

    EXPECT_EQ(EtapeEnCours, Mode::Repos);
    EXPECT_EQ(Niveau, NiveauJeu::Aucun);
    EXPECT_EQ(OrdreEtapes, (std::array<std::int16_t, 5>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(Apprentissage);
    EXPECT_EQ(Score, 0);
    EXPECT_EQ(PaysCherche, 0);
    EXPECT_TRUE(AucuneReponse);
    EXPECT_FALSE(AssistanceUtilisee);
    EXPECT_FALSE(DonneesPays[5].Exclu);
    EXPECT_FALSE(DonneesPays[6].Trouve);
    EXPECT_EQ(DonneesPays[6].Pertes[2], 0);
    EXPECT_FALSE(DonneesPays[6].TrouveEtape[1]);
    // A setting, not the game.
    EXPECT_EQ(Joueur, QStringLiteral("Zoé"));
    // The name is global and survives the reset, so it is cleared here for the tests that follow.
    Joueur.clear();
}
