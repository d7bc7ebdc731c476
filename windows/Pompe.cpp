#include "windows/Pompe.h"

#include "engine/Affichage.h"
#include "engine/Communs.h"
#include "engine/EcranPrincipal.h"
#include "engine/Textes.h"
#include "engine/title/Titre.h"
#include "platform/Aide.h"
#include "platform/Controles.h"
#include "storage/FichiersInfo.h"

#include <QDialog>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>

using namespace Plateforme;

namespace {

constexpr int ContexteAide = 160;
constexpr int LargeurPompe = 383;
constexpr int HauteurPompe = 493;
// Gap between the window and the canton's outline, or the screen's edge.
constexpr int Ecart = 10;
const QColor RougeSombre(64, 0, 0);

QFont Times12() {
    return QFont(QStringLiteral("Times New Roman"), 12);
}

QLabel* Ligne(QWidget* parent, Qt::Alignment alignement) {
    auto* l = new QLabel(parent);
    l->setAlignment(alignement | Qt::AlignVCenter);
    l->setTextFormat(Qt::PlainText);
    l->setFont(Times12());
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    return l;
}

int Entier(double v) {
    return static_cast<int>(std::floor(v));
}

class Pompe : public QDialog {
  public:
    explicit Pompe(QWidget* parent);
    ~Pompe() override { RetirerFenetre(this); }

    QLabel* LBLPays;
    Image* IMGDrapeau;
    QLabel* LBLCapitale;
    QPlainTextEdit* TXTInfos;
    QPushButton* BTNOK;

    void Form_Load();
    void BTNOK_Click() { accept(); }
    void Form_Unload();

    // OK, the close box and Escape all end here.
    void done(int r) override {
        Form_Unload();
        QDialog::done(r);
    }
};

Pompe::Pompe(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Pompe"));
    setWindowIcon(QIcon(QStringLiteral(":/images/icone.png")));
    resize(LargeurPompe, HauteurPompe);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, RougeSombre);
    setPalette(fond);
    setAutoFillBackground(true);

    LBLPays = Ligne(this, Qt::AlignHCenter);
    LBLPays->setGeometry(8, 8, 369, 25);
    IMGDrapeau = new Image(this);
    IMGDrapeau->move(8, 32);
    LBLCapitale = Ligne(this, Qt::AlignLeft);
    LBLCapitale->setGeometry(8, 96, 297, 25);
    LBLCapitale->setText(QStringLiteral("Capitale : "));
    TXTInfos = new QPlainTextEdit(this);
    TXTInfos->setGeometry(8, 136, 369, 233);
    TXTInfos->setReadOnly(true);
    TXTInfos->setFont(Times12());
    TXTInfos->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TXTInfos->setFocusPolicy(Qt::ClickFocus);
    QPalette texte = TXTInfos->palette();
    texte.setColor(QPalette::Base, RougeSombre);
    texte.setColor(QPalette::Text, Qt::white);
    TXTInfos->setPalette(texte);
    BTNOK = new QPushButton(QStringLiteral("OK"), this);
    BTNOK->setGeometry(168, 464, 49, 25);

    const std::pair<QWidget*, const char*> noms[] = {{LBLPays, "LBLPays"},
                                                     {IMGDrapeau, "IMGDrapeau"},
                                                     {LBLCapitale, "LBLCapitale"},
                                                     {TXTInfos, "TXTInfos"},
                                                     {BTNOK, "BTNOK"}};
    for (const auto& [c, nom] : noms) c->setObjectName(QString::fromUtf8(nom));
    Aide::FixerContexte(this, ContexteAide);
    for (QWidget* c : findChildren<QWidget*>()) Aide::FixerContexte(c, ContexteAide);
    connect(BTNOK, &QPushButton::clicked, this, [this] { BTNOK_Click(); });
    EnregistrerFenetre(this);
    Form_Load();
}

void Pompe::Form_Load() {
    const std::int16_t r = RegionFiche;
    const int tpp = TwipsParPixelX();
    EcranPrincipal* e = FenetrePrincipale();
    setWindowTitle(Textes[114]);
    if (e && e->rond[r]) SetVisible(e->rond[r], true);

    // Beside the outline, where the canton stays in sight. The main window's
    // coordinates stand for the screen's, as the map fills the screen's left.
    const int a = e ? Left(e->Carte) + Left(e->inv[r]) : 0;
    const int w = e ? Width(e->inv[r]) : 0;
    const int W = ScaleWidth(this);
    if (a + Ecart + w + W < LargeurEcran)
        SetFenetreLeft(this, (a + Ecart + w) * tpp);
    else if (a - Ecart - W > 0)
        SetFenetreLeft(this, (a - Ecart - W) * tpp);
    else
        SetFenetreLeft(this, Ecart * tpp);

    if (ScaleHeight(this) > BasZoneTravail) {
        SetFenetreHeight(this, BasZoneTravail * TwipsParPixelY());
        SetTop(BTNOK, ScaleHeight(this) - 15 - Height(BTNOK));
    }
    SetFenetreTop(this, Entier((BasZoneTravail - ScaleHeight(this)) / 2.0) * TwipsParPixelY());
    setFixedSize(size());

    const DescriptionPays& p = DonneesPays[r];
    LBLPays->setText(p.Nom + QStringLiteral(" (") + Plaques[r] + u')');
    if (e) {
        e->ChargementImages();
        IMGDrapeau->SetPicture(e->drapeau[r]->Picture());
    }
    SetLeft(IMGDrapeau,
            Entier((FenetreWidth(this) / static_cast<double>(tpp) - Width(IMGDrapeau)) / 2.0));
    LBLCapitale->setText(Textes[115] + QStringLiteral(" : ") + p.Capitale);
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
    if (RegionFiche < 1 || RegionFiche > NombreCantons) return;
    Pompe fenetre(FenetrePrincipale());
    fenetre.exec();
}
