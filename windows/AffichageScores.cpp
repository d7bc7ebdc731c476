/*
 * Shows the ten best scores of one level in a modal window and formats their durations. The level
 * travels through the global NiveauAffiche: ConsultationScores sets it, then AffichageTopTen
 * builds the window, whose constructor creates the widgets and has Form_Load fill them from the
 * score table. AffichageTopTen can also be called directly, and then uses whatever level and
 * statistics flag the globals already hold.
 */
#include "windows/AffichageScores.h"

#include "engine/Communs.h"
#include "engine/ContextesAide.h"
#include "engine/EcranPrincipal.h"
#include "engine/Textes.h"
#include "platform/Boites.h"
#include "platform/Fenetre.h"
#include "windows/Stats.h"

#include <QDialog>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <array>

using namespace Plateforme;

namespace {

// Laid out in pixels.
constexpr int LargeurTopTen = 452;
constexpr int HauteurTopTen = 364;
constexpr int HautPremiereLigne = 52;
// Rows are 26 pixels high, so 4 pixels separate them. The tenth starts at 52 + 30 * 9 = 322 and
// ends at 348, inside the window height of 364.
constexpr int PasLignes = 30;

constexpr Modele ModeleTopTen{"AffichageScores",    LargeurTopTen,
                              HauteurTopTen,        ContexteAide::AffichageScores,
                              Cadre::SansFermeture, Unite::Pixel};

// The labels and buttons are children of the dialog, which deletes them with itself, so the raw
// pointers here need no clean-up.
class AffichageScores : public Fenetre<QDialog> {
  public:
    explicit AffichageScores(QWidget* parent);

    QLabel* Etiquette;
    // Indexed 1 to 10 like the score table; element 0 stays null in these three arrays and must
    // not be used.
    std::array<QLabel*, 11> nomjoueur{};
    std::array<QLabel*, 11> valeurscore{};
    std::array<QLabel*, 11> valeurdurée{};
    QPushButton* Command1;
    QPushButton* BoutonStatistiques;

    void Form_Load();
    void Command1_Click() { accept(); }
    void BoutonStatistiques_Click() { AffichageStatistiques(); }
};

QLabel* Panneau(QWidget* parent, Qt::Alignment alignement) {
    auto* l = new QLabel(parent);
    l->setAlignment(alignement | Qt::AlignVCenter);
    Fond(l, Qt::black);
    Teinte(l, QPalette::WindowText, Qt::yellow);
    // Narrow enough for a duration of ten hours or more in the right column.
    l->setContentsMargins(4, 0, 4, 0);
    return l;
}

QPushButton* BoutonImage(QWidget* parent, const char* image, int top) {
    auto* b = new QPushButton(parent);
    b->setIcon(QIcon(QString::fromLatin1(image)));
    b->setIconSize(QSize(32, 32));
    // The buttons start at 452 - 58 = 394, to the right of the score columns, which end at 376.
    b->setGeometry(LargeurTopTen - 58, top, 46, 46);
    // Buttons in a QDialog are auto-default, so without this Enter could press one of them.
    b->setAutoDefault(false);
    return b;
}

AffichageScores::AffichageScores(QWidget* parent) : Fenetre(ModeleTopTen, parent) {
    Etiquette = Panneau(this, Qt::AlignHCenter);
    Etiquette->setFont(Police(15.75, true, Famille::Titre));
    Etiquette->setGeometry(12, 10, 364, 34);
    Etiquette->setObjectName(QStringLiteral("Etiquette"));
    for (int i = 1; i <= 10; ++i) {
        const int top = HautPremiereLigne + PasLignes * (i - 1);
        nomjoueur[i] = Panneau(this, Qt::AlignLeft);
        nomjoueur[i]->setGeometry(12, top, 178, 26);
        valeurscore[i] = Panneau(this, Qt::AlignHCenter);
        valeurscore[i]->setGeometry(194, top, 88, 26);
        valeurdurée[i] = Panneau(this, Qt::AlignRight);
        valeurdurée[i]->setGeometry(286, top, 90, 26);
        nomjoueur[i]->setObjectName(QStringLiteral("nomjoueur(%1)").arg(i));
        valeurscore[i]->setObjectName(QStringLiteral("valeurscore(%1)").arg(i));
        valeurdurée[i]->setObjectName(QStringLiteral("valeurdurée(%1)").arg(i));
    }
    Command1 = BoutonImage(this, ":/images/scores/fermer.png", HautPremiereLigne);
    BoutonStatistiques = BoutonImage(this, ":/images/scores/stats.png", HautPremiereLigne + 60);
    Command1->setObjectName(QStringLiteral("Command1"));
    BoutonStatistiques->setObjectName(QStringLiteral("BoutonStatistiques"));

    QObject::connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    QObject::connect(BoutonStatistiques, &QPushButton::clicked, this,
                     [this] { BoutonStatistiques_Click(); });
    // Has to come last, since it writes into the labels and button created above.
    Form_Load();
}

void AffichageScores::Form_Load() {
    setWindowTitle(Textes[50]);
    CentrerFenetre(this, LargeurEcran, HauteurEcran);
    SetVisible(BoutonStatistiques, AfficherBoutonStats);
    switch (NiveauAffiche) {
    case NiveauJeu::Facile:
        Etiquette->setText(Textes[52]);
        break;
    case NiveauJeu::Moyen:
        Etiquette->setText(Textes[53]);
        break;
    case NiveauJeu::Difficile:
        Etiquette->setText(Textes[54]);
        break;
    case NiveauJeu::Expert:
        Etiquette->setText(Textes[131]);
        break;
    default:
        // "Le niveau de jeu n'a pas été sélectionné ; par..."
        MsgBox(Textes[13], Icone::Information, Textes[14]);
        // An unknown level falls back to the easy one. The global itself is changed because it
        // indexes the score table just below, and the new value outlasts this window.
        Etiquette->setText(Textes[52]);
        NiveauAffiche = NiveauJeu::Facile;
        break;
    }
    for (int i = 1; i <= 10; ++i) {
        const MeilleurScore& e = MeilleursScores[NiveauAffiche][i];
        // A score of 0 marks an unused entry, so its three cells are blanked whatever name or
        // duration it holds.
        const bool rempli = e.Score != 0;
        nomjoueur[i]->setText(rempli ? e.Nom : QString());
        valeurscore[i]->setText(rempli ? QString::number(e.Score) : QString());
        valeurdurée[i]->setText(rempli ? FormatageDuree(e.Duree) : QString());
    }
}

} // namespace

// The level is not checked here; Form_Load replaces one it does not know.
void ConsultationScores(std::int16_t niveau) {
    NiveauAffiche = niveau;
    AffichageTopTen();
}

void AffichageTopTen() {
    AffichageScores fenetre(FenetrePrincipale());
    // Blocks until the dialog is closed, so the local window outlives its use; the result is
    // ignored.
    fenetre.exec();
}

// Splits the seconds into hours, minutes and a remainder. For 3725 that is 1, 2 and 5, giving
// "1h02mn05s"; 65 gives "1mn05s".
QString FormatageDuree(std::int32_t secondes) {
    const std::int32_t h = secondes / 3600;
    const std::int32_t m = (secondes - 3600 * h) / 60;
    const std::int32_t r = secondes - 3600 * h - 60 * m;
    // "##": no leading zero, nothing for 0; "00": at least two digits.
    auto diese = [](std::int32_t v) { return v == 0 ? QString() : QString::number(v); };
    // The sign is put back after padding, so -5 becomes "-05". Widening to 64 bits before negating
    // avoids overflow on the smallest 32-bit value.
    auto deux = [](std::int32_t v) {
        const QString s =
            QString::number(v < 0 ? -static_cast<qint64>(v) : v).rightJustified(2, u'0');
        return v < 0 ? u'-' + s : s;
    };
    // Once there are hours, zero minutes are still written: 3605 gives "1h00mn05s". Only the
    // leading unit goes without padding.
    if (h != 0) return diese(h) + u'h' + deux(m) + QStringLiteral("mn") + deux(r) + u's';
    if (m != 0) return diese(m) + QStringLiteral("mn") + deux(r) + u's';
    return diese(r) + u's';
}
