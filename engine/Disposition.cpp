#include "engine/Disposition.h"

#include "engine/Communs.h"
#include "engine/Defilement.h"
#include "engine/EcranPrincipal.h"
#include "engine/Textes.h"
#include "engine/title/Titre.h"
#include "platform/Controles.h"

#include <algorithm>
#include <limits>

using namespace Plateforme;

namespace {

int Bas(const QWidget* c) {
    return Top(c) + Height(c);
}

void Deplacer(QWidget* c, int dx, int dy) {
    Move(c, Left(c) + dx, Top(c) + dy);
}

// Clamps instead of wrapping round: 33000 twips is kept as 32767, where a plain cast would give a
// negative size.
std::int16_t Entier16(int v) {
    return static_cast<std::int16_t>(std::clamp<int>(v, std::numeric_limits<std::int16_t>::min(),
                                                     std::numeric_limits<std::int16_t>::max()));
}

} // namespace

void DispositionEcran() {
    EcranPrincipal* e = FenetrePrincipale();
    if (!e) return;
    // The growth below is measured from the viewport's own size: a size
    // recorded by an earlier layout already holds it.
    HauteurFenetre = 0;
    LargeurFenetre = 0;
    DimensionnementCarteAvecColonne();
    QWidget* carte = e->Carte;
    QWidget* score = e->BoîteScore;
    QWidget* restants = e->BoîteRestants;

    SetTop(e->QueFaire, Top(carte));
    // The vertical bar's room counts whether the bar is shown or not.
    const int colonne = Left(carte) + Width(carte) + Width(e->BarreV) + 10;
    SetLeft(e->QueFaire, colonne);
    const int d = colonne - Left(score);
    SetLeft(score, colonne);
    SetTop(e->ElémentRecherché, Bas(e->QueFaire) + 5);
    SetLeft(e->ElémentRecherché, Left(e->QueFaire));
    SetLeft(e->TexteAChercher, Left(e->ElémentRecherché));

    const int s = Bas(e->QueFaire) + 5 + Height(e->ElémentRecherché) + 5 +
                  Height(e->TexteAChercher) + 5 + Height(score) + 5 + Height(restants);
    SetTop(score,
           Height(carte) > s ? Top(carte) + Height(carte) - Height(score) : s - Height(score));
    ZOrder(score);
    for (QLineEdit* chiffre : e->Digit) {
        Move(chiffre, Left(chiffre) + d, Top(score) + 15);
        ZOrder(chiffre);
    }
    SetTop(restants, Top(score) - Height(restants) - 5);
    SetLeft(restants, Left(score));
    Move(e->BoutonGruge, Left(restants) + Width(restants) + 5,
         Bas(restants) - Height(e->BoutonGruge));
    Move(e->BoutonPasse, Left(e->BoutonGruge), Top(e->BoutonGruge));
    ZOrder(e->BoutonPasse);
    ZOrder(restants);
    for (int k = 1; k <= 3; ++k) {
        Move(e->Reste[k], Left(e->Reste[k]) + d, Top(restants) + 15);
        ZOrder(e->Reste[k]);
    }

    // The parametrisation panel takes the column's place as one block.
    const int dy = Top(carte) - Top(e->LBLParam[1]);
    const int dx = Left(carte) + Width(carte) + Width(e->BarreV) + 5 - Left(e->LBLParam[1]);
    for (int k = 1; k <= 13; ++k) Deplacer(e->LBLParam[k], dx, dy);
    for (int k = 1; k <= 18; ++k) Deplacer(e->Bouton[k], dx, dy);
    for (int k = 1; k <= 2; ++k) Deplacer(e->BTN[k], dx, dy);

    // Setting a bar's value scrolls the map at once.
    if (e->BarreH->value() != 0) e->BarreH->setValue(0);
    if (e->BarreV->value() != 0) e->BarreV->setValue(0);

    const int b1 = Bas(score);
    const int b2 = Bas(e->BTN[1]);
    const int v = Top(carte) + Height(carte);
    int croissance = 0;
    if (b1 > b2) {
        if (b1 + 5 > v) croissance = b1 + 5 - v;
    } else if (b2 + 5 > v) {
        croissance = b2 + 15 - v;
    }
    // Once enlarged, the window keeps the room it was given: the viewport
    // sizing gives it that height back, and growing it again at each later
    // layout (each opening of the sheet editor) would stretch it without end.
    if (croissance > 0 && HauteurFenetre == 0) {
        SetFenetreHeight(e, FenetreHeight(e) + croissance * TwipsParPixelY());
        HauteurFenetre = Entier16(FenetreHeight(e));
    }
    const int largeur = (Left(e->LBLParam[2]) + Width(e->LBLParam[2]) + 15) * TwipsParPixelX();
    if (largeur > FenetreWidth(e)) {
        SetFenetreWidth(e, largeur);
        LargeurFenetre = Entier16(FenetreWidth(e));
    }
    DispositionSpecifique();
}
