/*
 * Shows the start-up splash, with the present display mode and advice on a better one.
 * AffichagePatience creates the window, measures the screen through Form_Load and has it drawn
 * before the start-up continues; FermeturePatience takes it down. ConseilResolution finds the
 * window by name, centres it and fills its labels, using RechercheMeilleureResolution, which
 * leaves the best mode in entry 0 of ModesAffichage. The screen size and colour depth must be
 * measured before either of these runs.
 */
#include "windows/Patience.h"

#include "engine/Communs.h"
#include "platform/Ecran.h"
#include "platform/Fenetre.h"
#include "platform/Images.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <algorithm>

namespace {

using Plateforme::Fenetre;
using Plateforme::Modele;
using Plateforme::Teinte;
namespace Couleurs = Plateforme::Couleurs;

constexpr Modele ModelePatience{"Patience", 7500, 4440};

// How long the start-up waits for the splash to be on the screen before it
// draws it itself and goes on.
constexpr int AttenteAffichageMs = 2000;

// Made with new and released by FermeturePatience. It keeps no pointers to its labels:
// ConseilResolution finds them by object name, so the names given here and the ones searched for
// there must match.
class Patience : public Fenetre<QWidget> {
  public:
    Patience() : Fenetre(ModelePatience) {
        Plateforme::Fond(this, Couleurs::Parchemin);
        setFont(Plateforme::Police(8));

        auto* image = Controle<Plateforme::Image>("Image1", 0, 600, 2685, 1875);
        image->SetStretch(true);
        image->SetPicture(Plateforme::Images::Image(QStringLiteral(":/images/patience.png")));
        Etiquette("Commentaire", 2760, 120, 4335, 1215);
        Etiquette("Conseil", 2760, 1440, 4335, 1335);
        Teinte(Etiquette("Adresse", 120, 2760, 7095, 1575), QPalette::WindowText, Couleurs::Lien);
    }

    // The three measurements come first because ConseilResolution reads them for the position, the
    // mode description and the advice.
    void Form_Load() {
        LargeurEcran = Plateforme::LargeurPixels();
        HauteurEcran = Plateforme::HauteurPixels();
        CouleursEcran = Plateforme::BitsParPixel();
        ConseilResolution();
    }

  private:
    QLabel* Etiquette(const char* nom, int left, int top, int width, int height) {
        auto* l = Controle<QLabel>(nom, left, top, width, height);
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return l;
    }
};

// Null when the splash is not open; both callers test for that and do nothing.
Patience* FenetrePatience() {
    return Plateforme::FenetreOuverte<Patience>(QStringLiteral("Patience"));
}

// An index outside Textes gives an empty string, so a missing text leaves a label blank instead of
// reading past the table.
QString Texte(int n) {
    return n >= 0 && n < static_cast<int>(Textes.size()) ? Textes[n] : QString();
}

// Writes a mode as size, then colours: 1920, 1080 and 32 give "1920x1080  [", text 97 and " 32
// bits]". Up to 16 bits the number of colours is written, above that the number of bits.
QString DescriptionMode(std::int32_t largeur, std::int32_t hauteur, std::int32_t bits) {
    QString s = QString::number(largeur) + u'x' + QString::number(hauteur) + QStringLiteral("  [");
    switch (bits) {
    case 4:
        return s + QStringLiteral("16 ") + Texte(97) + u']';
    case 8:
        return s + QStringLiteral("256") + Texte(97) + u']';
    case 16:
        return s + QStringLiteral("65536") + Texte(97) + u']';
    case 24:
        return s + Texte(97) + QStringLiteral(" 24 bits]");
    case 32:
        return s + Texte(97) + QStringLiteral(" 32 bits]");
    default:
        return s;
    }
}

void Couleur(QLabel* l, const QColor& c) {
    Teinte(l, QPalette::WindowText, c);
}

} // namespace

void AffichagePatience() {
    auto* f = new Patience();
    // Its native window is made while the font database is still being
    // filled on its own thread; the texts below need it.
    f->winId();
    // Before show(), so that the splash appears already centred and with its texts.
    f->Form_Load();
    f->show();
    // Drawn before the start-up goes on.
    Plateforme::DessinImmediat(f, AttenteAffichageMs);
}

void FermeturePatience() {
    Patience* f = FenetrePatience();
    if (!f) return;
    // Taken off the list of open windows first, so that FenetrePatience no longer finds a window
    // that is closing. deleteLater then leaves the destruction to the event loop.
    RetirerFenetre(f);
    f->close();
    f->deleteLater();
}

// Can be called again while the splash is open, since it rewrites the title, the position and the
// three labels each time.
void ConseilResolution() {
    Patience* f = FenetrePatience();
    if (!f) return;
    auto* commentaire = f->findChild<QLabel*>(QStringLiteral("Commentaire"));
    auto* conseil = f->findChild<QLabel*>(QStringLiteral("Conseil"));
    auto* adresse = f->findChild<QLabel*>(QStringLiteral("Adresse"));
    f->setWindowTitle(Texte(91) + QStringLiteral("...  (") + Texte(0) + u')');
    adresse->setText(Texte(95));
    // Centred; on a screen smaller than the splash its title bar and left
    // edge stay on the screen.
    const int tpp = Plateforme::TwipsParPixelX();
    Plateforme::SetFenetreTop(f,
                              std::max(0, (HauteurEcran - Plateforme::ScaleHeight(f)) / 2) * tpp);
    Plateforme::SetFenetreLeft(f,
                               std::max(0, (LargeurEcran - Plateforme::ScaleWidth(f)) / 2) * tpp);
    commentaire->setText(Texte(96) + DescriptionMode(LargeurEcran, HauteurEcran, CouleursEcran));
    const bool trouve = RechercheMeilleureResolution();
    // Width alone decides the tone: from 1024 pixels the advice is black, below that it takes the
    // alert colour, whether or not a better mode was found.
    const bool large = LargeurEcran >= 1024;
    if (!trouve) {
        Couleur(conseil, large ? QColor(Qt::black) : Couleurs::Alerte);
        conseil->setText(Texte(large ? 98 : 99));
        return;
    }
    // Entry 0 is the winner left by the search above, valid here because the search returned true.
    const ModeAffichage& m = ModesAffichage[0];
    const QString meilleur = Texte(100) + DescriptionMode(m.Largeur, m.Hauteur, m.Bits);
    if (large) {
        Couleur(conseil, Qt::black);
        conseil->setText(meilleur + QStringLiteral(" ; ") + Texte(101));
    } else {
        Couleur(conseil, Couleurs::Alerte);
        conseil->setText(meilleur + Texte(107));
    }
}

// Collects the candidate modes from entry 1 onwards, then copies the best into entry 0. Returns
// whether there was a candidate; without one, entry 0 holds the present width and depth with a
// height of 0.
bool RechercheMeilleureResolution() {
    TailleModesAffichage = 36;
    // TailleModesAffichage is the highest index, not the count, so the table has one entry more.
    ModesAffichage.assign(TailleModesAffichage + 1, ModeAffichage{});
    int suivant = 1;
    for (const Plateforme::ModeEcran& mode : Plateforme::ModesAffichage()) {
        // A candidate has at least 16 bits and is strictly wider than the present screen; a mode
        // of the same width with more colours is passed over.
        if (mode.Bits < 16 || mode.Largeur <= LargeurEcran) continue;
        ModesAffichage[suivant] = ModeAffichage{mode.Largeur, mode.Hauteur, mode.Bits};
        ++suivant;
        // Keeps a free entry ready for the next candidate. After entry 36 is filled, suivant is
        // 37, so the highest index becomes 46 and the table holds 47 entries.
        if (suivant > TailleModesAffichage) {
            TailleModesAffichage = static_cast<std::int16_t>(TailleModesAffichage + 10);
            ModesAffichage.resize(TailleModesAffichage + 1);
        }
    }
    ModesAffichage[0] = ModeAffichage{LargeurEcran, 0, CouleursEcran};
    bool trouve = false;
    for (int k = 1; k < suivant; ++k) {
        const ModeAffichage& m = ModesAffichage[k];
        const ModeAffichage& meilleur = ModesAffichage[0];
        // The wider mode wins, and at equal width the deeper one. Height is not compared: of
        // 1920x1080 and 1920x1200, both at 32 bits, the first one listed stays.
        if (m.Largeur > meilleur.Largeur ||
            (m.Largeur == meilleur.Largeur && m.Bits > meilleur.Bits)) {
            ModesAffichage[0] = m;
            trouve = true;
        }
    }
    return trouve;
}

std::int16_t IndexPatience() {
    return static_cast<std::int16_t>(Plateforme::IndexFenetre(QStringLiteral("Patience")));
}
