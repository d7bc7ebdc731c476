#include "engine/Commandes.h"

#include "engine/Communs.h"
#include "engine/EcranPrincipal.h"
#include "engine/Partie.h"
#include "engine/Reponses.h"
#include "storage/Parametrage.h"
#include "windows/AffichageScores.h"

void ConnexionMenusJeu(EcranPrincipal& ecran) {
    auto menu = [&ecran](QAction* item, auto commande) {
        QObject::connect(item, &QAction::triggered, &ecran, commande);
    };
    auto bouton = [&ecran](QPushButton* b, auto commande) {
        QObject::connect(b, &QPushButton::clicked, &ecran, commande);
    };
    menu(ecran.FichierNouveau, [] { LancementNouvellePartie(); });
    menu(ecran.ScoreEnCours, [] { ConsultationScores(Niveau); });
    menu(ecran.ScoreFacile, [] { ConsultationScores(NiveauJeu::Facile); });
    menu(ecran.ScoreMoyen, [] { ConsultationScores(NiveauJeu::Moyen); });
    menu(ecran.ScoreDifficile, [] { ConsultationScores(NiveauJeu::Difficile); });
    menu(ecran.ScoreExpert, [] { ConsultationScores(NiveauJeu::Expert); });
    menu(ecran.MenuRazScores, [] { RemiseAZeroScores(); });
    bouton(ecran.BoutonPasse, [] { PassageQuestion(); });
    bouton(ecran.BoutonGruge, [] { Assistance(); });
}
