/*
 * Switches the interface language while the program runs. ChangementLangue turns away numbers out
 * of range and the language already in use. It then sets the shared Langue before reloading
 * pictures, texts, canton data and the help file, and afterwards rewrites captions, redraws and
 * stores the choice.
 */
#include "engine/Langue.h"

#include "engine/Affichage.h"
#include "engine/Communs.h"
#include "engine/Demarrage.h"
#include "engine/EcranPrincipal.h"
#include "engine/Libelles.h"
#include "engine/Partie.h"
#include "engine/Textes.h"
#include "engine/title/Titre.h"
#include "platform/Aide.h"
#include "platform/Boites.h"
#include "platform/Controles.h"
#include "storage/Registre.h"

namespace {

constexpr int TexteAutreLangue = 126;
constexpr int TitreAutreLangue = 127;

// The map and the side boxes as the mode and the level show them.
void AffichageDeLaLangue() {
    MasquageReperes();
    MasquagePanneauJeu();
    RafraichissementCarte();
    AffichageBoites();
}

void EnregistrementLangue() {
    // The number is stored with a space in front: language 2 is written as " 2".
    EcritureValeurRegistre(CleProduit, NomValeur::Langue, u' ' + QString::number(Langue));
}

void InfobullesRevision() {
    // The tooltips are copies of the capitals, so this must follow ChargementPays. Outside
    // revision nothing is touched.
    EcranPrincipal* e = FenetrePrincipale(EtatEcran::Charge);
    if (!e || EtapeEnCours != Mode::Revision) return;
    for (int i = 1; i <= NombreCantons; ++i) e->rond[i]->setToolTip(DonneesPays[i].Capitale);
}

} // namespace

void FichierAideDeLaLangue() {
    // A language without an entry in the table leaves the help file as it was.
    if (Langue >= 1 && Langue < static_cast<int>(FichierAide.size()))
        Plateforme::Aide::FixerFichier(CheminComplet(CheminApplication, FichierAide[Langue]));
}

void ChangementLangue(std::int16_t langue) {
    Plateforme::PointeurSablier();
    if (langue > NombreLangues || langue < 1) {
        Plateforme::MsgBox(Textes[TexteAutreLangue], Plateforme::Icone::Exclamation,
                           Textes[TitreAutreLangue]);
        Plateforme::PointeurNormal();
        return;
    }
    if (langue == Langue) {
        Plateforme::PointeurNormal();
        return;
    }
    Langue = langue;
    ChargementImagesPays();
    // The tables that hold every language keep their size.
    TextesDeLaLangue();
    TraductionsQt();
    ChargementPays();
    FichierAideDeLaLangue();
    LibellesEcranPrincipal();
    AffichageDeLaLangue();
    EnregistrementLangue();
    InfobullesRevision();
    Plateforme::PointeurNormal();
}
