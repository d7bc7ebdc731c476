#include "engine/title/Titre.h"

#include "engine/EcranPrincipal.h"
#include "engine/Partie.h"
#include "engine/Textes.h"
#include "platform/Controles.h"
#include "platform/TableChaines.h"

#include <cmath>

std::array<DescriptionPays, NombreCantons + 1> DonneesPays;
std::array<SegmentPoints, MaxSegmentsPoints> SegmentsPoints;
std::array<std::int16_t, MaxIndexLignes> IndexLignes{};
std::array<QString, NombreCantons + 1> Plaques;
std::array<std::int16_t, 5> CoefEtape{};
std::int32_t ValeurPoint = 0;
std::array<std::int16_t, NombreCantons + 1> OrdrePertes{};

void ChargementPlaques() {
    for (int i = 1; i <= NombreCantons; ++i)
        Plaques[i] = ExtractionChamp(Plateforme::Chaine(2000 + i), 5);
}

void InitialisationSpecifique() {}
void ActionSpecifique(std::int16_t) {}
void ActionSpecifique(const QString&) {}

namespace {

bool EtapePlaques() {
    return EtapeEnCours == Mode::Plaques;
}

// A marker whose picture changed size is centred again on the box of the
// default marker at the capital point.
void CentrageRond(EcranPrincipal* e, std::int16_t canton) {
    Plateforme::Image* rond = e->rond[canton];
    const DescriptionPays& p = DonneesPays[canton];
    const double dx = (Plateforme::Width(rond) - Plateforme::Width(e->RondVille)) / 2.0;
    const double dy = (Plateforme::Height(rond) - Plateforme::Height(e->RondVille)) / 2.0;
    Plateforme::Move(
        rond, Plateforme::Left(e->ImageRégion[0]) + p.CapitaleX - static_cast<int>(std::floor(dx)),
        Plateforme::Top(e->ImageRégion[0]) + p.CapitaleY - static_cast<int>(std::floor(dy)));
}

// The marker takes a template's picture and size.
void Gabarit(Plateforme::Image* rond, const Plateforme::Image* gabarit) {
    rond->SetPicture(gabarit->Picture());
    rond->resize(gabarit->size());
}

} // namespace

std::int32_t CouleurPerteSpecifique(std::int16_t etape, std::int16_t) {
    return CouleurEtape(etape);
}

void DispositionSpecifique() {
    EcranPrincipal* e = FenetrePrincipale();
    if (!e || !EtapePlaques()) return;
    Plateforme::SetTop(e->TexteAChercher,
                       Plateforme::Top(e->QueFaire) + Plateforme::Height(e->QueFaire) + 5);
}

void AffichageRondSpecifique(std::int16_t canton, bool, std::int16_t, std::int16_t) {
    EcranPrincipal* e = FenetrePrincipale(EtatEcran::Charge);
    if (!e || !EtapePlaques() || canton < 1 || canton > NombreCantons) return;
    const DescriptionPays& p = DonneesPays[canton];
    Plateforme::Image* rond = e->rond[canton];
    if (Niveau == NiveauJeu::Facile) {
        if (!(Apprentissage && p.Trouve) && AssistanceUtilisee && canton == PaysCherche) {
            Gabarit(rond, e->Rondnoir);
            CentrageRond(e, canton);
        }
        if (p.Trouve) Gabarit(rond, e->RondPref);
        rond->setToolTip(p.Trouve && Apprentissage ? p.Capitale : QString());
    } else if (Niveau == NiveauJeu::Moyen && p.Trouve) {
        Gabarit(rond, e->RondPref);
    }
    if (p.Exclu) Gabarit(rond, e->RondPref);
}

void LibelleCibleSpecifique() {
    EcranPrincipal* e = FenetrePrincipale(EtatEcran::Charge);
    if (!e || !EtapePlaques()) return;
    const int k = PaysCherche >= 1 && PaysCherche <= NombreCantons ? PaysCherche : 0;
    e->TexteAChercher->setText(Plaques[k]);
}

std::int16_t IndiceRegionSpecifique(std::int16_t index) {
    return index;
}

void AffichageRegionSpecifique(std::int16_t canton) {
    EcranPrincipal* e = FenetrePrincipale(EtatEcran::Charge);
    if (!e || !EtapePlaques() || canton < 1 || canton > NombreCantons) return;
    const DescriptionPays& p = DonneesPays[canton];
    const bool f = p.Exclu || p.Trouve;
    Plateforme::SetVisible(e->rond[canton], true);
    bool nom = false;
    bool contour = false;
    bool rond = true;
    switch (Niveau) {
    case NiveauJeu::Facile:
        nom = !f;
        contour = f;
        break;
    case NiveauJeu::Moyen:
        nom = f;
        contour = !f;
        break;
    case NiveauJeu::Difficile:
        nom = p.Exclu;
        contour = !p.Exclu;
        break;
    case NiveauJeu::Expert:
        nom = p.Exclu;
        rond = false;
        break;
    default:
        return;
    }
    Plateforme::SetVisible(e->Pays[canton], nom);
    Plateforme::SetVisible(e->inv[canton], contour);
    Plateforme::SetVisible(e->rond[canton], rond);
}

void VisibiliteCibleSpecifique() {
    EcranPrincipal* e = FenetrePrincipale(EtatEcran::Charge);
    if (!e || !EtapePlaques()) return;
    Plateforme::SetVisible(e->TexteAChercher, true);
    Plateforme::SetVisible(e->ImageRecherchée, false);
    Plateforme::SetVisible(e->ElémentRecherché, false);
}

void MessageEtapeSuivante(QString& message, std::int16_t suivante) {
    static constexpr int Introductions[] = {0, 21, 22, 23, 163};
    static constexpr int Cibles[] = {0, 24, 25, 26, 165};
    if (EtapeEnCours >= Mode::Cantons && EtapeEnCours <= Mode::Plaques)
        message = Textes[Introductions[EtapeEnCours]];
    if (suivante >= 1 && suivante <= 4) message += Textes[Cibles[suivante]];
}

void PreparationEtapeSpecifique() {
    EcranPrincipal* e = FenetrePrincipale(EtatEcran::Charge);
    if (!e || !EtapePlaques()) return;
    QLabel* texte = e->TexteAChercher;
    Plateforme::SetLeft(texte, Plateforme::Left(e->ElémentRecherché));
    Plateforme::SetTop(texte, Plateforme::Top(e->QueFaire) + Plateforme::Height(e->QueFaire) + 5);
    Plateforme::SetVisible(texte, true);
    QFont f = texte->font();
    f.setPointSize(10);
    texte->setFont(f);
    Plateforme::SetVisible(e->ImageRecherchée, false);
    Plateforme::SetVisible(e->ElémentRecherché, false);
}

void CoefficientsEtapes() {
    CoefEtape[1] = 1;
    CoefEtape[4] = 1;
    CoefEtape[2] = 2;
    CoefEtape[3] = 4;
    const auto somme =
        static_cast<std::int16_t>(CoefEtape[4] + CoefEtape[1] + CoefEtape[2] + CoefEtape[3]);
    const auto points = static_cast<std::int16_t>(somme * NombrePaysEnJeu);
    // With no canton in play nothing can be won: the progress score stays at
    // its bottom.
    ValeurPoint = points > 0 ? static_cast<std::int32_t>(std::floor(999999.0 / points)) : 0;
}

void LibellesSpecifiques() {
    EcranPrincipal* e = FenetrePrincipale();
    if (!e) return;
    e->LBLParam[7]->setText(Textes[162]);
}
