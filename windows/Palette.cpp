/*
 * Lets the player choose the colour of one kind of map marker in a small modal window. The
 * constructor lays out the swatches and gives each a click handler. A click copies the swatch's
 * picture into the main window's template named by CibleCouleur, redraws the markers and closes
 * the window; the close image changes nothing. Swatches, pictures and names share one numbering
 * from 1, which NomCouleur also uses.
 */
#include "windows/Palette.h"

#include "engine/Affichage.h"
#include "engine/Communs.h"
#include "engine/EcranPrincipal.h"
#include "engine/Textes.h"
#include "platform/Controles.h"
#include "platform/Fenetre.h"

#include <QDialog>
#include <QFrame>
#include <array>

using namespace Plateforme;

namespace {

// The colour names, the same in both languages.
const char* const NomsCouleurs[NombreCouleurs] = {
    "Noir",
    "Marron",
    "Vert olive",
    "Vert foncé",
    "Bleu-vert foncé",
    "Bleu foncé",
    "Indigo",
    "Gris - 80%",
    "Rouge foncé",
    "Orange",
    "Marron clair",
    "Vert",
    "Bleu vert",
    "Bleu",
    "Bleu gris",
    "Gris 50%",
    "Rouge",
    "Orange clair",
    "Citron vert",
    "Vert marin",
    "Vert d'eau",
    "Bleu clair",
    "Violet",
    "Gris - 40%",
    "Rose",
    "Or",
    "Jaune",
    "Vert brillant",
    "Turquoise",
    "Bleu ciel",
    "Prune",
    "Gris - 25%",
    "Rose saumon",
    "Brun",
    "Jaune clair",
    "Vert clair",
    "Turquoise clair",
    "Bleu moyen",
    "Lavande",
    "Blanc",
};

constexpr Modele ModelePalette{"Palette", 132, 99, 0, Cadre::SansTitre, Unite::Pixel};

class Palette : public Fenetre<QDialog> {
  public:
    explicit Palette(QWidget* parent);

    // One slot more than there are colours: slot 0 stays null so that the index is the swatch
    // number.
    std::array<Image*, NombreCouleurs + 1> ChoixCouleur{};
    Image* BoutonFermeture;

    void Form_Load() { CentrerFenetre(this, LargeurEcran, HauteurEcran); }
    void ChoixCouleur_Click(int index);
    void BoutonFermeture_Click() { accept(); }
};

// The frame covers the whole window and is created first, so that the swatches and the close image
// stack above it.
Palette::Palette(QWidget* parent) : Fenetre(ModelePalette, parent) {
    // Without a title bar the window needs an edge of its own.
    auto* cadre = Controle<QFrame>("Cadre", 0, 0, 132, 99);
    cadre->setFrameStyle(QFrame::Box | QFrame::Plain);
    Fond(this, Couleurs::Parchemin);
    Teinte(cadre, QPalette::WindowText, Couleurs::Sarcelle);
    for (int i = 1; i <= NombreCouleurs; ++i) {
        // Rows of eight, 16 pixels apart. Swatch 1 lies at (8, 24), swatch 8 at (120, 24), swatch
        // 9 starts the second row at (8, 40) and swatch 40 ends the fifth at (120, 88).
        Image* c = Controle<Image>(QStringLiteral("ChoixCouleur(%1)").arg(i).toUtf8().constData(),
                                   8 + 16 * ((i - 1) % 8), 24 + 16 * ((i - 1) / 8), 7, 8);
        c->SetPicture(QPixmap(QStringLiteral(":/images/couleur/%1.png").arg(i)));
        c->setToolTip(QString::fromUtf8(NomsCouleurs[i - 1]));
        c->setCursor(Qt::PointingHandCursor);
        // The number is captured by value, as the loop variable is gone by the time of a click.
        c->Click = [this, i] { ChoixCouleur_Click(i); };
        ChoixCouleur[i] = c;
    }
    BoutonFermeture = Controle<Image>("BoutonFermeture", 112, 0, 19, 19);
    BoutonFermeture->SetPicture(QPixmap(QStringLiteral(":/images/palette/fermer.png")));
    BoutonFermeture->Click = [this] { BoutonFermeture_Click(); };
    Form_Load();
}

void Palette::ChoixCouleur_Click(int index) {
    EcranPrincipal* e = FenetrePrincipale();
    if (e) {
        // A CibleCouleur other than these two selects no template; the markers are still redrawn
        // and the window closes.
        Image* gabarit = CibleCouleur == CouleurATrouver  ? e->RondVille
                         : CibleCouleur == CouleurTrouvee ? e->RondPref
                                                          : nullptr;
        if (gabarit) gabarit->SetPicture(ChoixCouleur[index]->Picture());
    }
    // Comes after the template has changed, so that the redraw can use the new picture.
    for (std::int16_t i = 1; i <= NombreCantons; ++i) AffichageRond(i, false, 0, 0);
    accept();
}

} // namespace

QString NomCouleur(int index) {
    // The table counts from 0 and the swatches from 1: 1 gives "Noir", 40 gives "Blanc", and 0 or
    // 41 an empty string.
    return index >= 1 && index <= NombreCouleurs ? QString::fromUtf8(NomsCouleurs[index - 1])
                                                 : QString();
}

void AffichagePalette() {
    Palette fenetre(FenetrePrincipale());
    fenetre.exec();
}
