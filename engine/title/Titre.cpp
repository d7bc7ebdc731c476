/*
 * Holds this title's tables and answers the engine's hooks for the licence-plate stage. The hooks
 * that draw or lay out that stage return at once when the main window is unavailable or another
 * stage is running, then hand the work to the engine's shared functions. Plaques is filled through
 * ChargementPays, and ValeurPoint is derived from the stage weights and the number of cantons in
 * play.
 */
#include "engine/title/Titre.h"

#include "engine/Affichage.h"
#include "engine/EcranPrincipal.h"
#include "engine/Partie.h"
#include "engine/Textes.h"
#include "platform/Controles.h"
#include "platform/TableChaines.h"

#include <cmath>

// Cantons count from 1, so the tables sized NombreCantons + 1 keep a spare entry 0.
std::array<DescriptionPays, NombreCantons + 1> DonneesPays;
std::array<SegmentPoints, MaxSegmentsPoints> SegmentsPoints;
std::array<std::int16_t, MaxIndexLignes> IndexLignes{};
std::array<QString, NombreCantons + 1> Plaques;
std::array<std::int16_t, 5> CoefEtape{};
std::int32_t ValeurPoint = 0;
std::array<std::int16_t, NombreCantons + 1> OrdrePertes{};

// Reads field 5 of the first language's records, so the plate codes are the same in every
// language.
void ChargementPlaques() {
    for (int i = 1; i <= NombreCantons; ++i)
        Plaques[i] = ExtractionChamp(Plateforme::Chaine(EntreeChaine::Cantons + i), 5);
}

// These hooks do nothing in this title, but a caller still needs their definitions to link.
void InitialisationSpecifique() {}
void ActionSpecifique(std::int16_t) {}
void ActionSpecifique(const QString&) {}

namespace {

bool EtapePlaques() {
    return EtapeEnCours == Mode::Plaques;
}

} // namespace

// The colour depends on the stage alone; the canton is ignored.
std::int32_t CouleurPerteSpecifique(std::int16_t etape, std::int16_t) {
    return CouleurEtape(etape);
}

void DispositionSpecifique() {
    EcranPrincipal* e = FenetrePrincipale();
    if (!e || !EtapePlaques()) return;
    TexteSousLEnTete(e);
}

void AffichageRondSpecifique(std::int16_t canton, bool, std::int16_t, std::int16_t) {
    EcranPrincipal* e = FenetrePrincipale(EtatEcran::Charge);
    if (!e || !EtapePlaques() || canton < 1 || canton > NombreCantons) return;
    RondParNiveau(e, canton);
}

void LibelleCibleSpecifique() {
    EcranPrincipal* e = FenetrePrincipale(EtatEcran::Charge);
    if (!e || !EtapePlaques()) return;
    // A target outside 1..NombreCantons selects entry 0, which the loader leaves empty, so the
    // label is blanked rather than the table overrun.
    const int k = PaysCherche >= 1 && PaysCherche <= NombreCantons ? PaysCherche : 0;
    e->TexteAChercher->setText(Plaques[k]);
}

std::int16_t IndiceRegionSpecifique(std::int16_t index) {
    return index;
}

void AffichageRegionSpecifique(std::int16_t canton) {
    EcranPrincipal* e = FenetrePrincipale(EtatEcran::Charge);
    if (!e || !EtapePlaques() || canton < 1 || canton > NombreCantons) return;
    // Drawn as the capitals and flags stages are: names are the help.
    VisibiliteParNiveau(e, canton, false);
}

void VisibiliteCibleSpecifique() {
    EcranPrincipal* e = FenetrePrincipale(EtatEcran::Charge);
    if (!e || !EtapePlaques()) return;
    MontrerQuestion(e, true, false);
}

void MessageEtapeSuivante(QString& message, std::int16_t suivante) {
    TexteChangementEtape(message, EtapeEnCours, suivante, Mode::Plaques);
}

// The plate is asked as a capital is: a text beneath the header.
void PreparationEtapeSpecifique() {
    EcranPrincipal* e = FenetrePrincipale(EtatEcran::Charge);
    if (!e || !EtapePlaques()) return;
    QuestionEnTexte(e);
}

// Has to run again whenever NombrePaysEnJeu changes, since ValeurPoint depends on it. The weights
// add up to 8, so 26 cantons make 208 points; if ScoreMaximal were 10000, each would be worth 48,
// for 9984 in all. Rounding down keeps the total from passing the maximum.
void CoefficientsEtapes() {
    CoefEtape[Mode::Cantons] = 1;
    CoefEtape[Mode::Plaques] = 1;
    CoefEtape[Mode::Capitales] = 2;
    CoefEtape[Mode::Drapeaux] = 4;
    const auto somme =
        static_cast<std::int16_t>(CoefEtape[Mode::Plaques] + CoefEtape[Mode::Cantons] +
                                  CoefEtape[Mode::Capitales] + CoefEtape[Mode::Drapeaux]);
    const auto points = static_cast<std::int16_t>(somme * NombrePaysEnJeu);
    // With no canton in play nothing can be won: the progress score stays at
    // its bottom.
    ValeurPoint =
        points > 0
            ? static_cast<std::int32_t>(std::floor(static_cast<double>(ScoreMaximal) / points))
            : 0;
}

void LibellesSpecifiques() {
    EcranPrincipal* e = FenetrePrincipale();
    if (!e) return;
    // Textes must already be loaded up to entry 162, as the index is not checked; after a language
    // switch the label changes only when this runs again.
    e->LBLParam[7]->setText(Textes[162]);
}
