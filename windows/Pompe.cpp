/*
 * AffichageFiche opens one modal window for the canton held in RegionFiche, which the window reads
 * again at each step rather than receiving it. The constructor creates the controls, then
 * Form_Load shows the canton's marker, places the window beside its outline and fills in the texts
 * and the flag. OK and the close box both pass through Form_Unload, which hands the marker back to
 * AffichageRond. Controls are placed in pixels, while the window's own position and height are set
 * in twips.
 */
#include "windows/Pompe.h"

#include "engine/Affichage.h"
#include "engine/Communs.h"
#include "engine/ContextesAide.h"
#include "engine/EcranPrincipal.h"
#include "engine/Textes.h"
#include "engine/title/Titre.h"
#include "platform/Fenetre.h"
#include "storage/FichiersInfo.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>

using namespace Plateforme;

namespace {

// Laid out in pixels; its height is cut to a low work area, then fixed.
constexpr Modele ModelePompe{"Pompe",      383,          493, ContexteAide::FicheInformation,
                             Cadre::Outil, Unite::Pixel, true};
// Gap between the window and the canton's outline, or the screen's edge.
constexpr int Ecart = 10;
const QColor RougeSombre(64, 0, 0);

void Ligne(QLabel* l, Qt::Alignment alignement) {
    l->setAlignment(alignement | Qt::AlignVCenter);
    l->setTextFormat(Qt::PlainText);
    l->setFont(Police(12, false, Famille::Titre));
    Teinte(l, QPalette::WindowText, Qt::white);
}

// Rounds down below zero too, where a plain cast would go towards zero: -0.5 gives -1, not 0.
int Entier(double v) {
    return static_cast<int>(std::floor(v));
}

class Pompe : public Fenetre<QDialog> {
  public:
    explicit Pompe(QWidget* parent);

    QLabel* LBLPays;
    Image* IMGDrapeau;
    QLabel* LBLCapitale;
    QPlainTextEdit* TXTInfos;
    QPushButton* BTNOK;

    void Form_Load();
    void BTNOK_Click() {
        Form_Unload();
        accept();
    }
    void Form_Unload();

  protected:
    // The close box closes the window as OK does.
    bool FermetureParLaCase() override {
        Form_Unload();
        return true;
    }
};

Pompe::Pompe(QWidget* parent) : Fenetre(ModelePompe, parent) {
    Fond(this, RougeSombre);
    LBLPays = Controle<QLabel>("LBLPays", 8, 8, 369, 25);
    Ligne(LBLPays, Qt::AlignHCenter);
    IMGDrapeau = Controle<Image>("IMGDrapeau", 8, 32, 0, 0);
    LBLCapitale = Controle<QLabel>("LBLCapitale", 8, 96, 297, 25);
    Ligne(LBLCapitale, Qt::AlignLeft);
    LBLCapitale->setText(QStringLiteral("Capitale : "));
    TXTInfos = Controle<QPlainTextEdit>("TXTInfos", 8, 136, 369, 233);
    TXTInfos->setReadOnly(true);
    TXTInfos->setFont(Police(12, false, Famille::Titre));
    TXTInfos->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TXTInfos->setFocusPolicy(Qt::ClickFocus);
    Teinte(TXTInfos, QPalette::Base, RougeSombre);
    Teinte(TXTInfos, QPalette::Text, Qt::white);
    BTNOK = Controle<QPushButton>("BTNOK", 168, 464, 49, 25);
    BTNOK->setText(QStringLiteral("OK"));
    connect(BTNOK, &QPushButton::clicked, this, [this] { BTNOK_Click(); });
    // Comes last, because Form_Load moves and fills controls that must already exist.
    Form_Load();
}

void Pompe::Form_Load() {
    const std::int16_t r = RegionFiche;
    const int tpp = TwipsParPixelX();
    EcranPrincipal* e = FenetrePrincipale();
    // The frame is measured with the window, as the flag's centring needs it.
    winId();
    setWindowTitle(Textes[114]);
    if (e && e->rond[r]) SetVisible(e->rond[r], true);
    // The outline's size places the window.
    if (e) e->ChargementImages();

    // Beside the outline, where the canton stays in sight, wherever the main
    // window stands on the screen.
    const int a =
        e ? e->Interieur->mapToGlobal(QPoint(0, 0)).x() + Left(e->Carte) + Left(e->inv[r]) : 0;
    const int w = e ? Width(e->inv[r]) : 0;
    const int W = ScaleWidth(this);
    // Right of the outline if the window fits there, else left of it, else near the screen's left
    // edge. With W = 383, an outline 100 wide and a screen of 1024, a = 300 needs 793 and puts the
    // window at 410; a = 800 fails that test and puts it at 407.
    if (a + Ecart + w + W < LargeurEcran)
        SetFenetreLeft(this, (a + Ecart + w) * tpp);
    else if (a - Ecart - W > 0)
        SetFenetreLeft(this, (a - Ecart - W) * tpp);
    else
        SetFenetreLeft(this, Ecart * tpp);

    if (ScaleHeight(this) > BasZoneTravail) {
        SetFenetreHeight(this, BasZoneTravail * TwipsParPixelY());
        // The button follows the cut bottom edge, and the text box's height is later taken from
        // the button's top.
        SetTop(BTNOK, ScaleHeight(this) - 15 - Height(BTNOK));
    }
    SetFenetreTop(this, Entier((BasZoneTravail - ScaleHeight(this)) / 2.0) * TwipsParPixelY());
    setFixedSize(size());

    const DescriptionPays& p = DonneesPays[r];
    LBLPays->setText(p.Nom + QStringLiteral(" (") + Plaques[r] + u')');
    if (e) IMGDrapeau->SetPicture(e->drapeau[r]->Picture());
    SetLeft(IMGDrapeau,
            Entier((FenetreWidth(this) / static_cast<double>(tpp) - Width(IMGDrapeau)) / 2.0));
    LBLCapitale->setText(Textes[115] + QStringLiteral(" : ") + p.Capitale);
    // Each control hangs from the one above, so the flag's picture must be set first. A flag 60
    // high puts the capital at 97 and the text at 127; with the button at 464 the text is 332
    // high.
    SetTop(LBLCapitale, Top(IMGDrapeau) + Height(IMGDrapeau) + 5);
    SetTop(TXTInfos, Top(LBLCapitale) + Height(LBLCapitale) + 5);
    SetHeight(TXTInfos, Top(BTNOK) - Top(TXTInfos) - 5);

    // An unreadable file or sheet shows an empty text.
    if (Langue >= 1 && Langue < static_cast<int>(CheminFichierInfo.size()))
        TXTInfos->setPlainText(
            TexteVersAffichage(LectureFicheInfo(CheminFichierInfo[Langue], r).Texte));
}

void Pompe::Form_Unload() {
    AffichageRond(RegionFiche, false, 0, 0);
}

} // namespace

void AffichageFiche() {
    // RegionFiche indexes tables that are used from 1, so a number outside the cantons opens
    // nothing.
    if (RegionFiche < 1 || RegionFiche > NombreCantons) return;
    Pompe fenetre(FenetrePrincipale());
    fenetre.exec();
}
