/*
 * Ties the main window's menu items and buttons to the engine, storage and window functions that
 * do the work. Two connection functions hand each control a small lambda through shared templates.
 * The lambdas capture nothing: what a command needs is a constant or is read from the engine's
 * shared state when it runs. Some commands first store a value in that state for the window they
 * open, so the store has to come before the call.
 */
#include "engine/Commandes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <utility>

#include "engine/Communs.h"
#include "engine/ContextesAide.h"
#include "engine/EcranPrincipal.h"
#include "engine/Langue.h"
#include "engine/Libelles.h"
#include "engine/PanneauParametrage.h"
#include "engine/Partie.h"
#include "engine/Reponses.h"
#include "engine/Textes.h"
#include "platform/Aide.h"
#include "storage/MisesAJour.h"
#include "storage/Parametrage.h"
#include "storage/Parties.h"
#include "windows/APropos.h"
#include "windows/AffichageScores.h"
#include "windows/Edition.h"
#include "windows/Palette.h"
#include "windows/ParametrageRepertoires.h"

namespace {

// The sheet folder: no question, a running game goes on.
void DossierInformation() {
    // Set before the call, because the folder window is given no argument that says what it is
    // opened for.
    ContexteDialogue = Contexte::DossierInformation;
    AffichageParametrageRepertoires();
}

// The two marker colour items: no abandon question, a running game goes on.
void CouleurReperes(std::int16_t cible) {
    // The palette call takes no argument either, so the marker kind travels through this shared
    // variable.
    CibleCouleur = cible;
    AffichagePalette();
}

// Every item runs its command in the main window's context: it goes with
// the window.
template <typename Commande> void Menu(EcranPrincipal& ecran, QAction* item, Commande commande) {
    // With the window as context object, Qt drops the connection when the window is destroyed. The
    // signal's checked flag is discarded, as the lambdas take no parameter.
    QObject::connect(item, &QAction::triggered, &ecran, std::move(commande));
}

template <typename Commande>
void Bouton(EcranPrincipal& ecran, QPushButton* bouton, Commande commande) {
    QObject::connect(bouton, &QPushButton::clicked, &ecran, std::move(commande));
}

} // namespace

// Call once per window: Qt does not merge lambda connections, so a second call would run each
// command twice per click.
void ConnexionMenusJeu(EcranPrincipal& ecran) {
    Menu(ecran, ecran.FichierNouveau, [] { LancementNouvellePartie(); });
    Menu(ecran, ecran.FichierVersion, [] { RechercheMisesAJourInternet(); });
    // Niveau is read at the click, not at connection, so the item follows the current level; right
    // after start-up that is still 0, Aucun.
    Menu(ecran, ecran.ScoreEnCours, [] { ConsultationScores(Niveau); });
    Menu(ecran, ecran.ScoreFacile, [] { ConsultationScores(NiveauJeu::Facile); });
    Menu(ecran, ecran.ScoreMoyen, [] { ConsultationScores(NiveauJeu::Moyen); });
    Menu(ecran, ecran.ScoreDifficile, [] { ConsultationScores(NiveauJeu::Difficile); });
    Menu(ecran, ecran.ScoreExpert, [] { ConsultationScores(NiveauJeu::Expert); });
    Menu(ecran, ecran.MenuRazScores, [] { RemiseAZeroScores(); });
    Bouton(ecran, ecran.BoutonPasse, [] { PassageQuestion(); });
    Bouton(ecran, ecran.BoutonGruge, [] { Assistance(); });
    Menu(ecran, ecran.MenuAide, [] { AppelAide(); });
    Menu(ecran, ecran.MenuAPropos, [] { AffichageAPropos(); });
    Menu(ecran, ecran.MenuInf, [] { DossierInformation(); });
    Menu(ecran, ecran.MenuFerlimo, [] { EditionFichesInformation(); });
    Menu(ecran, ecran.MenuCouleurCapitalesATrouver, [] { CouleurReperes(CouleurATrouver); });
    Menu(ecran, ecran.MenuCouleurCapitalesTrouvées, [] { CouleurReperes(CouleurTrouvee); });
    Menu(ecran, ecran.MenuFrançais, [] { ChangementLangue(LangueJeu::Francais); });
    Menu(ecran, ecran.MenuAllemand, [] { ChangementLangue(LangueJeu::Allemand); });
    Menu(ecran, ecran.MenuAutreLangue, [] { ChangementLangue(LangueJeu::Autre); });
    Menu(ecran, ecran.Menuson, [] { BasculeSon(); });
}

void BasculeSon() {
    SonActif = !SonActif;
    // Called after the flip, so that it finds the new state.
    LibelleSon();
}

void ConnexionMenusParametrage(EcranPrincipal& ecran) {
    Menu(ecran, ecran.FichierEnregistrer, [] { SauvegardePartie(); });
    Menu(ecran, ecran.FichierLire, [] { ReprisePartie(); });
    Menu(ecran, ecran.MenuAfficheParamètres, [] { AffichageParametrageCourant(); });
    Menu(ecran, ecran.MenuDéfaut, [] { UtilisationParametrageDefaut(); });
    Menu(ecran, ecran.MenuRecharger, [] { RechargementParametrage(); });
    Menu(ecran, ecran.MenuDéfinir, [] { DefinitionParametrage(); });
    Menu(ecran, ecran.MenuRévision, [] { ModeRevision(); });
}

void AppelAide() {
    EcranPrincipal* ecran = FenetrePrincipale();
    if (!ecran) return;
    Plateforme::Aide::FixerContexte(ecran, ContexteAide::Jeu);
    // The key goes where a press of F1 would, and is handled before we return.
    QWidget* cible = QApplication::focusWidget();
    // Focus may be nowhere or in another window; the key then goes to the main window itself.
    if (!cible || cible->window() != ecran) cible = ecran;
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // sendEvent delivers synchronously and does not take ownership, which is why the event can
    // live on the stack; postEvent would need one allocated with new.
    QApplication::sendEvent(cible, &f1);
}
