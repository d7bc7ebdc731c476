/*
 * Ranks a finished or abandoned game in its level's top ten and shows the table.
 * ConfirmationAbandon asks first, then scores and ranks a running game through ClassementScore
 * before clearing the board. Games out of competition get a message in place of a rank.
 */
#include "engine/Classement.h"

#include "engine/Affichage.h"
#include "engine/Communs.h"
#include "engine/Reponses.h"
#include "platform/Boites.h"
#include "platform/Horloge.h"
#include "storage/Parametrage.h"
#include "windows/AffichageScores.h"

#include <cmath>

using namespace Plateforme;

namespace {

bool PartieEnCours() {
    return !AucuneReponse && !PartieAchevee && EtapeEnCours != Mode::Presentation;
}

void Classement(std::int16_t l) {
    const auto t = static_cast<std::int32_t>(std::nearbyint(Timer()));
    DureePartie = t - DebutPartie;
    // Timer counts seconds since midnight, so a game that crosses it gives a negative length: from
    // 86390 to 20 is -86370, corrected to 30.
    if (DureePartie < 0) DureePartie += 86400;

    auto& table = MeilleursScores[l];
    int n = 1;
    for (int i = 1; i <= NombreScores[l]; ++i) {
        const MeilleurScore& e = table[i];
        // A higher score goes first, then a shorter time; a full tie stays behind the older entry.
        if (e.Score < Score || (e.Score == Score && e.Duree > DureePartie)) {
            n = i;
            break;
        }
        ++n;
    }
    if (NombreScores[l] != 10) ++NombreScores[l];
    // Moves entries down from the end so none is overwritten too early. In a full table the tenth
    // drops out; if no entry was beaten, n is 11 and nothing moves.
    for (int j = NombreScores[l]; j >= n + 1; --j) table[j] = table[j - 1];

    if (n > NombreScores[l]) {
        JouerSon(SonPerdu);
        // "Désolé, votre performance ne vous amène pas parmi..."
        MsgBox(Textes[43], Icone::Information, Textes[35]);
        return;
    }
    JouerSon(SonGagne);
    if (Score > 0)
        // "Bravo, vous figurez dans le top ten"
        MsgBox(Textes[39], Icone::Information, Textes[40]);
    else
        // "Vous pouvez mieux faire, mais vous figurez dans le top ten"
        MsgBox(Textes[41], Icone::Information, Textes[42]);
    table[n] = MeilleurScore{Joueur, Score, DureePartie};
    EcritureParametrage(true);
}

} // namespace

void ClassementScore() {
    if (PartieHorsClassement) {
        JouerSon(SonPerdu);
        // "Votre score n'est pas enregistré puisque vous avez..."
        MsgBox(Textes[44], Icone::Information, Textes[35]);
    } else if (Niveau >= NiveauJeu::Facile && Niveau <= NiveauJeu::Expert) {
        Classement(Niveau);
    }
    NiveauAffiche = Niveau;
    PartieAchevee = true;
    AfficherBoutonStats = true;
    AffichageTopTen();
}

bool ConfirmationAbandon() {
    bool resultat = true;
    if (PartieEnCours() &&
        // "Confirmez-vous l'abandon de la partie en cours ?"
        MsgBox(Textes[32], Icone::Question, Textes[33], Boutons::OuiNon) != Reponse::Oui)
        resultat = false;
    if (resultat) {
        if (PartieEnCours()) {
            ScoreProgression();
            AffichageScoreCourant();
            ClassementScore();
        }
        MasquageReperes();
        MasquagePanneauJeu();
    }
    return resultat;
}
