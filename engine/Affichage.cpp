/*
 * Decides which pictures of each canton are visible and which marker it carries, from the current
 * mode, the level and the canton's own state. Visibility and marker are separate paths:
 * AffichageRegion shows or hides, AffichageRond changes the marker's picture and place, and both
 * end with a title hook that can override the result. Both do nothing without a loaded main window
 * or with a canton outside 1 to 26. The rest fits the question's flag into its box and hides whole
 * groups of controls.
 */
#include "engine/Affichage.h"

#include "engine/Communs.h"
#include "engine/EcranPrincipal.h"
#include "engine/Textes.h"
#include "engine/title/Titre.h"
#include "platform/Controles.h"

#include <cmath>

using Plateforme::Height;
using Plateforme::Image;
using Plateforme::Left;
using Plateforme::SetVisible;
using Plateforme::Top;
using Plateforme::Width;

namespace {

// The pictures idle never shows (outlines, named pictures, flags) are decoded
// when a mode is set up (DebutMiseEnPlace), or by a board drawn outside one.
void ImagesDuJeu(EcranPrincipal* e) {
    if (EtapeEnCours != Mode::Repos) e->ChargementImages();
}

bool CantonValide(std::int16_t i) {
    return i >= 1 && i <= NombreCantons;
}

// Rounds down for negative values too, where integer division would round towards zero: -3 gives
// -2, not -1. The difference is negative when a template is smaller than the default marker.
int MoitieEntiere(int v) {
    return static_cast<int>(std::floor(v / 2.0));
}

void Montrer(EcranPrincipal* e, std::int16_t i, bool pays, bool inv) {
    SetVisible(e->Pays[i], pays);
    SetVisible(e->inv[i], inv);
}

} // namespace

void GabaritRond(EcranPrincipal* e, std::int16_t i, const Image* gabarit) {
    Image* r = e->rond[i];
    r->SetPicture(gabarit->Picture());
    // The size must be set before the move, since the centring reads the marker's new width and
    // height. With a template 9 wide and a default marker 12 wide, the offset is -2 and the marker
    // starts 2 pixels right of the capital point.
    r->resize(gabarit->size());
    const DescriptionPays& p = DonneesPays[i];
    Plateforme::Move(
        r, Left(e->ImageRégion[0]) + p.CapitaleX - MoitieEntiere(Width(r) - Width(e->RondVille)),
        Top(e->ImageRégion[0]) + p.CapitaleY - MoitieEntiere(Height(r) - Height(e->RondVille)));
}

void VisibiliteParNiveau(EcranPrincipal* e, std::int16_t i, bool nomsCherches) {
    const DescriptionPays& p = DonneesPays[i];
    // A canton that is excluded or already found needs no more searching, and the easy and medium
    // levels treat both alike.
    const bool f = p.Exclu || p.Trouve;
    SetVisible(e->rond[i], true);
    switch (Niveau) {
    case NiveauJeu::Facile:
        // The two pictures are always opposites here: when names are sought, a settled canton
        // shows its name and the others their outline; in the other stages it is the reverse.
        Montrer(e, i, nomsCherches ? f : !f, nomsCherches ? !f : f);
        break;
    case NiveauJeu::Moyen:
        // While names are sought, an open canton shows neither picture, only its marker.
        Montrer(e, i, f, nomsCherches ? false : !f);
        break;
    case NiveauJeu::Difficile:
        Montrer(e, i, p.Exclu, !p.Exclu);
        break;
    case NiveauJeu::Expert:
        Montrer(e, i, p.Exclu, false);
        // Undoes the marker shown above: at this level it would give the place away.
        SetVisible(e->rond[i], false);
        break;
    default:
        break;
    }
}

// Later choices win: the help marker gives way to the found one, and exclusion is applied last at
// every level. When no case applies, the marker keeps the template that the caller gave it.
void RondParNiveau(EcranPrincipal* e, std::int16_t i) {
    const DescriptionPays& p = DonneesPays[i];
    if (Niveau == NiveauJeu::Facile) {
        if (!(Apprentissage && p.Trouve) && AssistanceUtilisee && i == PaysCherche)
            GabaritRond(e, i, e->Rondnoir);
        if (p.Trouve) GabaritRond(e, i, e->RondPref);
        // The empty string clears a tooltip left from an earlier state.
        e->rond[i]->setToolTip(p.Trouve && Apprentissage ? p.Capitale : QString());
    } else if (Niveau == NiveauJeu::Moyen && p.Trouve) {
        GabaritRond(e, i, e->RondPref);
    }
    if (p.Exclu) GabaritRond(e, i, e->RondPref);
}

void AffichageRegion(std::int16_t i) {
    EcranPrincipal* e = FenetrePrincipale(EtatEcran::Charge);
    if (!e || !CantonValide(i)) return;
    ImagesDuJeu(e);
    // Shown by default; the idle mode and the expert level hide it again below.
    SetVisible(e->rond[i], true);
    switch (EtapeEnCours) {
    case Mode::Repos:
        Montrer(e, i, false, false);
        SetVisible(e->rond[i], false);
        break;
    case Mode::Cantons:
    case Mode::Capitales:
    case Mode::Drapeaux:
        VisibiliteParNiveau(e, i, EtapeEnCours == Mode::Cantons);
        break;
    case Mode::Definition:
    case Mode::Presentation:
    case Mode::Revision:
        Montrer(e, i, true, false);
        break;
    default: // the licence-plate stage is drawn by its hook
        break;
    }
    AffichageRegionSpecifique(i);
}

void AffichageRond(std::int16_t i, bool cible, std::int16_t x, std::int16_t y) {
    EcranPrincipal* e = FenetrePrincipale(EtatEcran::Charge);
    if (!e || !CantonValide(i)) return;
    Image* r = e->rond[i];
    // The marker is hidden while its picture, size and place change, then gets back the visibility
    // it had, so this function never reveals a marker by itself.
    const bool visible = Plateforme::Visible(r);
    r->hide();
    const DescriptionPays& p = DonneesPays[i];
    // Starts from the default template, which also undoes any target position left by revision
    // mode.
    GabaritRond(e, i, e->RondVille);
    switch (EtapeEnCours) {
    case Mode::Cantons:
    case Mode::Capitales:
    case Mode::Drapeaux:
        RondParNiveau(e, i);
        break;
    case Mode::Definition:
    case Mode::Presentation:
        GabaritRond(e, i, p.Trouve ? e->Rondrouge : e->Rondjaune);
        break;
    case Mode::Revision:
        if (cible) {
            // The scroll values are subtracted from the point. With x = 200, a target 21 wide and
            // the bar at 50, the left edge is 200 - 10 - 1 - 50 = 139.
            GabaritRond(e, i, e->Rondcible);
            // Centred on the point clicked, one pixel up and to the left.
            Plateforme::Move(r, x - Width(e->Rondcible) / 2 - 1 - e->BarreH->value(),
                             y - Height(e->Rondcible) / 2 - 1 - e->BarreV->value());
        }
        break;
    default:
        break;
    }
    AffichageRondSpecifique(i, false, 0, 0);
    SetVisible(r, visible);
}

void RafraichissementCarte() {
    if (!FenetrePrincipale(EtatEcran::Charge)) return;
    Plateforme::PointeurSablier();
    for (std::int16_t i = 1; i <= NombreCantons; ++i) AffichageRegion(i);
    Plateforme::PointeurNormal();
}

void AffichageDrapeau(std::int16_t i) {
    EcranPrincipal* e = FenetrePrincipale();
    if (!e || !CantonValide(i) || !e->drapeau[i]) return;
    const double hb = HauteurImageRecherchee;
    const double lb = LargeurImageRecherchee;
    double h = Height(e->drapeau[i]);
    double w = Width(e->drapeau[i]);
    // A flag larger than the box is scaled down whole, keeping its shape.
    if (h > hb) {
        w = std::nearbyint(hb / h * w);
        h = hb;
    }
    if (w > lb) {
        h = std::nearbyint(lb / w * h);
        w = lb;
    }
    Image* image = e->ImageRecherchée;
    image->SetStretch(true);
    image->setGeometry(static_cast<int>(std::nearbyint((lb - w) / 2)),
                       static_cast<int>(std::nearbyint((hb - h) / 2)), static_cast<int>(w),
                       static_cast<int>(h));
    image->SetPicture(e->drapeau[i]->Picture());
}

void MasquagePanneauParametrage() {
    EcranPrincipal* e = FenetrePrincipale();
    if (!e) return;
    for (int k = 1; k <= 13; ++k) e->LBLParam[k]->hide();
    for (int k = 1; k <= 18; ++k) e->Bouton[k]->hide();
    for (int k = 1; k <= 2; ++k) e->BTN[k]->hide();
    // The menus come back with the panel's closing, so hiding the panel also ends their lock.
    for (QMenu* m : {e->MenuFichier, e->MenuScores, e->MenuParamétrer})
        m->menuAction()->setEnabled(true);
    e->MenuRévision->setEnabled(true);
}

void MasquageReperes() {
    EcranPrincipal* e = FenetrePrincipale(EtatEcran::Charge);
    if (!e) return;
    for (int i = 1; i <= NombreCantons; ++i) {
        e->inv[i]->hide();
        e->Pays[i]->hide();
        e->rond[i]->hide();
    }
}

void MasquagePanneauJeu() {
    EcranPrincipal* e = FenetrePrincipale();
    if (!e) return;
    for (QWidget* w : std::initializer_list<QWidget*>{
             e->QueFaire, e->BoîteScore, e->ElémentRecherché, e->ImageRecherchée, e->TexteAChercher,
             e->BoîteRestants, e->BoutonPasse, e->BoutonGruge})
        w->hide();
    for (int k = 0; k <= 6; ++k) e->Digit[k]->hide();
    for (int k = 1; k <= 3; ++k) e->Reste[k]->hide();
}
