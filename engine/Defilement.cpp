#include "engine/Defilement.h"

#include "engine/Affichage.h"
#include "engine/Communs.h"
#include "engine/EcranPrincipal.h"
#include "engine/Points.h"
#include "engine/Textes.h"
#include "engine/title/Titre.h"
#include "platform/Controles.h"
#include "platform/Ecran.h"

#include <algorithm>
#include <cmath>

using namespace Plateforme;

namespace {

// Range and steps of a shown bar; sizes include the viewport's frame.
void Bornes(QScrollBar* barre, int carte, int vue, bool verticale) {
    barre->setMinimum(0);
    barre->setMaximum(carte - vue + 4);
    const int page = 2 * carte < 3 * vue ? carte - vue : 9 * vue / 10;
    barre->setPageStep(page);
    // A fifth of a small page would be no step at all.
    barre->setSingleStep(std::max(1, verticale ? page : page / 5));
}

void Defilement(bool horizontal) {
    EcranPrincipal* e = FenetrePrincipale();
    if (!e) return;
    Image* carte = e->ImageRégion[0];
    MasquageReperes();
    if (horizontal)
        SetLeft(carte, -e->BarreH->value());
    else
        SetTop(carte, -e->BarreV->value());
    // Before the window has loaded there are no markers to follow the map.
    if (!e->rond[NombreCantons]) return;
    for (std::int16_t i = 1; i <= NombreCantons; ++i) {
        if (horizontal) {
            SetLeft(e->Pays[i], Left(carte) + DonneesPays[i].ImageX);
            SetLeft(e->inv[i], Left(carte) + DonneesPays[i].ImageX);
        } else {
            SetTop(e->Pays[i], Top(carte) + DonneesPays[i].ImageY);
            SetTop(e->inv[i], Top(carte) + DonneesPays[i].ImageY);
        }
        AffichageRond(i, false, 0, 0);
    }
    RafraichissementCarte();
}

// A half is rounded to the even neighbour, as the bar stores it.
int Arrondi(double v) {
    return static_cast<int>(std::nearbyint(v));
}

// Brings the picture's near or far edge to the middle of the viewport on one
// axis; p and s are the picture's offset and size, v the viewport's size, m
// the map's size, decalage the current offset.
template <typename Decalage>
void Centrage(QScrollBar* barre, int p, int s, int v, int m, Decalage decalage) {
    if (!Visible(barre)) return;
    const double demi = v / 2.0;
    if (p < decalage()) barre->setValue(p < demi ? 0 : Arrondi(p - demi));
    if (p + s > v + decalage()) barre->setValue(m - p - s < demi ? m - v : Arrondi(p + s - demi));
}

} // namespace

void DimensionnementCarte() {
    EcranPrincipal* e = FenetrePrincipale();
    if (!e) return;
    BoiteImage* carte = e->Carte;
    QScrollBar* barreH = e->BarreH;
    QScrollBar* barreV = e->BarreV;
    const int largeurCarte = Width(e->ImageRégion[0]);
    const int hauteurCarte = Height(e->ImageRégion[0]);

    SetTop(carte, 5);
    SetWidth(carte,
             CartePleineLargeur ? LargeurEcran - 30 : LargeurEcran - Width(e->QueFaire) - 30);
    e->update();
    const Rectangle zone = ZoneTravailEcran();
    ZoneTravail = {zone.Left, zone.Top, zone.Right, zone.Bottom};
    BasZoneTravail = ZoneTravail.Bottom;
    RectangleCarte();
    const int hautEcran = ZoneTravail.Top;
    SetHeight(carte, BasZoneTravail - hautEcran);
    SetLeft(carte, 0);

    if (Width(carte) >= largeurCarte) {
        SetWidth(carte, largeurCarte + 4);
        barreH->hide();
    } else {
        SetHeight(carte, Height(carte) - Height(barreH));
        SetWidth(barreH, Width(carte));
        SetTop(barreH, Height(carte) > hauteurCarte ? Top(carte) + hauteurCarte
                                                    : Top(carte) + Height(carte));
        SetLeft(barreH, Left(carte));
        barreH->show();
    }

    if (Height(carte) >= hauteurCarte) {
        SetHeight(carte, hauteurCarte);
        barreV->hide();
    } else {
        // A viewport that shows the whole width keeps it: the vertical bar
        // takes the room kept for it on its right.
        if (Visible(barreH)) {
            SetWidth(carte, Width(carte) - Width(barreV));
            SetWidth(barreH, Width(carte));
        }
        SetTop(barreV, Top(carte));
        SetLeft(barreV, Left(carte) + Width(carte));
        SetHeight(barreV, Height(carte));
        Bornes(barreV, hauteurCarte, Height(carte), true);
        barreV->show();
    }
    if (Visible(barreH)) Bornes(barreH, largeurCarte, Width(carte), false);

    // The client area ends 5 pixels below the viewport; the window's size is
    // its client area's (frame and menu bar come on top).
    int hauteur =
        HauteurFenetre != 0
            ? HauteurFenetre
            : (hautEcran - HautZoneClient(e) + Top(carte) + Height(carte)) * TwipsParPixelY();
    if (Visible(barreH)) hauteur += Height(barreH) * TwipsParPixelY();
    SetFenetreHeight(e, hauteur);
    SetFenetreWidth(e, LargeurFenetre != 0 ? LargeurFenetre
                                           : (Left(carte) + Width(carte) + Width(barreV) + 30 +
                                              Width(e->QueFaire)) *
                                                 TwipsParPixelX());
}

void DimensionnementCarteAvecColonne() {
    CartePleineLargeur = false;
    DimensionnementCarte();
}

void DefilementHorizontal() {
    Defilement(true);
}

void DefilementVertical() {
    Defilement(false);
}

void CentrageRegion(std::int16_t region) {
    EcranPrincipal* e = FenetrePrincipale();
    if (!e || region < 1 || region > NombreCantons || !e->Pays[region]) return;
    const DescriptionPays& p = DonneesPays[region];
    const Image* carte = e->ImageRégion[0];
    Centrage(e->BarreV, p.ImageY, Height(e->Pays[region]), Height(e->Carte), Height(carte),
             [carte] { return -Top(carte); });
    Centrage(e->BarreH, p.ImageX, Width(e->Pays[region]), Width(e->Carte), Width(carte),
             [carte] { return -Left(carte); });
}
