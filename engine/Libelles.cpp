#include "engine/Libelles.h"

#include "engine/Communs.h"
#include "engine/EcranPrincipal.h"
#include "engine/Textes.h"
#include "engine/title/Titre.h"
#include "platform/Controles.h"

namespace {

QString Texte(int n) {
    return n >= 0 && n < static_cast<int>(Textes.size()) ? Textes[n] : QString();
}

// Menus and frame titles would take an ampersand for a shortcut mark.
QString SansRaccourci(const QString& t) {
    QString s = t;
    return s.replace(u'&', QStringLiteral("&&"));
}

void Menu(QAction* a, int n) {
    a->setText(SansRaccourci(Texte(n)));
}

void Menu(QMenu* m, int n) {
    m->setTitle(SansRaccourci(Texte(n)));
}

// The question asked, when it is a text of the language.
void LibelleQuestion(EcranPrincipal* e) {
    if (PaysCherche < 1 || PaysCherche > NombreCantons) return;
    if (EtapeEnCours == Mode::Cantons)
        e->TexteAChercher->setText(DonneesPays[PaysCherche].Nom);
    else if (EtapeEnCours == Mode::Capitales)
        e->TexteAChercher->setText(DonneesPays[PaysCherche].Capitale);
}

void LibellesCadres(EcranPrincipal* e) {
    e->setWindowTitle(Texte(110));
    e->BoîteRestants->setTitle(SansRaccourci(Texte(111)));
    e->BoîteScore->setTitle(SansRaccourci(Texte(112)));
    e->QueFaire->setText(Texte(113));
}

void LibellesMenus(EcranPrincipal* e) {
    Menu(e->ScoreEnCours, 51);
    Menu(e->ScoreFacile, 52);
    Menu(e->ScoreMoyen, 53);
    Menu(e->ScoreExpert, 141);
    Menu(e->ScoreDifficile, 54);
    Menu(e->MenuFichier, 55);
    Menu(e->FichierNouveau, 56);
    Menu(e->FichierEnregistrer, 57);
    Menu(e->FichierLire, 58);
    Menu(e->FichierQuitter, 59);
    Menu(e->MenuScores, 60);
    Menu(e->MenuRazScores, 61);
    Menu(e->MenuRévision, 62);
    Menu(e->MenuParamétrer, 63);
    Menu(e->MenuAfficheParamètres, 64);
    Menu(e->MenuRecharger, 65);
    Menu(e->MenuDéfinir, 66);
    Menu(e->MenuAide, 67);
    Menu(e->MenuAPropos, 17);
    Menu(e->MenuDéfaut, 139);
    Menu(e->MenuInf, 140);
    e->BoutonPasse->setToolTip(Texte(142));
    Menu(e->FichierVersion, 159);
    Menu(e->MenuCouleurCapitalesATrouver, 160);
    Menu(e->MenuCouleurCapitalesTrouvées, 161);
    Menu(e->MenuFerlimo, 168);
}

// The parametrisation panel: its title, instructions and file label, which
// depend on the mode and the file.
void LibellesPanneauEntete(EcranPrincipal* e) {
    e->LBLParam[1]->setText(Texte(68));
    e->LBLParam[2]->setText(Texte(EtapeEnCours == Mode::Presentation ? 70 : 69));
    e->LBLParam[3]->setText(FichierParametrage != NomParametrageTemporaire
                                ? Texte(71) + u'\n' + FichierParametrage
                                : Texte(94));
}

// The parametrisation panel: the stage rows, the two options and Annuler.
void LibellesPanneauOptions(EcranPrincipal* e) {
    e->LBLParam[4]->setText(Texte(72));
    e->LBLParam[5]->setText(Texte(73));
    e->LBLParam[6]->setText(Texte(74));
    e->LBLParam[12]->setText(Texte(78));
    e->LBLParam[13]->setText(Texte(79));
    e->BTN[2]->setText(SansRaccourci(Texte(80)));
    // OK and Annuler share the font at which the longer caption fits.
    Plateforme::AjustementLibelles({e->BTN[1], e->BTN[2]});
}

} // namespace

void LibelleSon() {
    EcranPrincipal* e = FenetrePrincipale();
    if (!e) return;
    Menu(e->Menuson, SonActif ? 157 : 158);
}

void LibellesEcranPrincipal() {
    EcranPrincipal* e = FenetrePrincipale();
    if (!e) return;
    LibelleQuestion(e);
    LibellesCadres(e);
    LibellesMenus(e);
    LibellesPanneauEntete(e);
    LibelleSon();
    LibellesPanneauOptions(e);
    // The title's own captions come last.
    LibellesSpecifiques();
}
