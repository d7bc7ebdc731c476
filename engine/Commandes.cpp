/*
 * Links the main window's menu items and buttons to the functions that carry them out. The two
 * public connection functions are each meant for one call per window, since a second call would
 * make every command run twice. The window is the receiver of each connection, so Qt drops them
 * when it is destroyed. Most commands are a single call elsewhere; the folder, colour, sound and
 * help commands first set some shared state or do their work here.
 */
#include "engine/Commandes.h"

#include <QApplication>
#include <QKeyEvent>
#include <functional>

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
    // The context is set before the call because the folder dialogs serve several purposes and
    // this value says which one is meant.
    ContexteDialogue = Contexte::DossierInformation;
    AffichageParametrageRepertoires();
}

void ConnexionMenusFiches(EcranPrincipal& ecran) {
    QObject::connect(ecran.MenuInf, &QAction::triggered, &ecran, [] { DossierInformation(); });
    QObject::connect(ecran.MenuFerlimo, &QAction::triggered, &ecran,
                     [] { EditionFichesInformation(); });
}

// The two marker colour items: no abandon question, a running game goes on.
void CouleurReperes(std::int16_t cible) {
    // Tells the palette which of the two marker colours is being chosen, so it must be set before
    // the window opens.
    CibleCouleur = cible;
    AffichagePalette();
}

void ConnexionMenusCouleurs(EcranPrincipal& ecran) {
    QObject::connect(ecran.MenuCouleurCapitalesATrouver, &QAction::triggered, &ecran,
                     [] { CouleurReperes(CouleurATrouver); });
    QObject::connect(ecran.MenuCouleurCapitalesTrouvées, &QAction::triggered, &ecran,
                     [] { CouleurReperes(CouleurTrouvee); });
}

void ConnexionMenuVersion(EcranPrincipal& ecran) {
    QObject::connect(ecran.FichierVersion, &QAction::triggered, &ecran,
                     [] { RechercheMisesAJourInternet(); });
}

// Takes any callable without arguments; it is moved into the connection, which then keeps it.
void Menu(EcranPrincipal& ecran, QAction* item, std::function<void()> commande) {
    QObject::connect(item, &QAction::triggered, &ecran, std::move(commande));
}

void ConnexionMenuLangue(EcranPrincipal& ecran) {
    Menu(ecran, ecran.MenuFrançais, [] { ChangementLangue(LangueJeu::Francais); });
    Menu(ecran, ecran.MenuAllemand, [] { ChangementLangue(LangueJeu::Allemand); });
    Menu(ecran, ecran.MenuAutreLangue, [] { ChangementLangue(LangueJeu::Autre); });
}

void ConnexionMenuSon(EcranPrincipal& ecran) {
    Menu(ecran, ecran.Menuson, [] { BasculeSon(); });
}

} // namespace

void ConnexionMenusJeu(EcranPrincipal& ecran) {
    // The capture by reference is used only while connecting; the commands stored in the
    // connections capture nothing, so they can outlive this function.
    auto menu = [&ecran](QAction* item, auto commande) {
        QObject::connect(item, &QAction::triggered, &ecran, commande);
    };
    auto bouton = [&ecran](QPushButton* b, auto commande) {
        QObject::connect(b, &QPushButton::clicked, &ecran, commande);
    };
    menu(ecran.FichierNouveau, [] { LancementNouvellePartie(); });
    // The level is read when the item is chosen, not when it is connected, so it follows the game
    // being played.
    menu(ecran.ScoreEnCours, [] { ConsultationScores(Niveau); });
    menu(ecran.ScoreFacile, [] { ConsultationScores(NiveauJeu::Facile); });
    menu(ecran.ScoreMoyen, [] { ConsultationScores(NiveauJeu::Moyen); });
    menu(ecran.ScoreDifficile, [] { ConsultationScores(NiveauJeu::Difficile); });
    menu(ecran.ScoreExpert, [] { ConsultationScores(NiveauJeu::Expert); });
    menu(ecran.MenuRazScores, [] { RemiseAZeroScores(); });
    bouton(ecran.BoutonPasse, [] { PassageQuestion(); });
    bouton(ecran.BoutonGruge, [] { Assistance(); });
    menu(ecran.MenuAide, [] { AppelAide(); });
    menu(ecran.MenuAPropos, [] { AffichageAPropos(); });
    ConnexionMenusFiches(ecran);
    ConnexionMenusCouleurs(ecran);
    ConnexionMenuVersion(ecran);
    ConnexionMenuLangue(ecran);
    ConnexionMenuSon(ecran);
}

void BasculeSon() {
    // The flag is read by JouerSon at each call, so the change applies from the next sound. The
    // label is refreshed afterwards to match the new state.
    SonActif = !SonActif;
    LibelleSon();
}

void ConnexionMenusParametrage(EcranPrincipal& ecran) {
    auto menu = [&ecran](QAction* item, auto commande) {
        QObject::connect(item, &QAction::triggered, &ecran, commande);
    };
    menu(ecran.FichierEnregistrer, [] { SauvegardePartie(); });
    menu(ecran.FichierLire, [] { ReprisePartie(); });
    menu(ecran.MenuAfficheParamètres, [] { AffichageParametrageCourant(); });
    menu(ecran.MenuDéfaut, [] { UtilisationParametrageDefaut(); });
    menu(ecran.MenuRecharger, [] { RechargementParametrage(); });
    menu(ecran.MenuDéfinir, [] { DefinitionParametrage(); });
    menu(ecran.MenuRévision, [] { ModeRevision(); });
}

void AppelAide() {
    EcranPrincipal* ecran = FenetrePrincipale();
    if (!ecran) return;
    // The topic must be in place before the key is sent, since the help is opened while that key
    // is handled.
    Plateforme::Aide::FixerContexte(ecran, ContexteAide::Jeu);
    // The key goes where a press of F1 would, and is handled before we return.
    QWidget* cible = QApplication::focusWidget();
    // With no focus, or with the focus in another window, the key goes to the main window itself.
    if (!cible || cible->window() != ecran) cible = ecran;
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(cible, &f1);
}
