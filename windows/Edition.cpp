#include "windows/Edition.h"

#include "engine/Affichage.h"
#include "engine/Classement.h"
#include "engine/Communs.h"
#include "engine/Defilement.h"
#include "engine/Disposition.h"
#include "engine/EcranPrincipal.h"
#include "engine/Textes.h"
#include "platform/Aide.h"
#include "platform/Boites.h"
#include "platform/Controles.h"
#include "platform/Ecran.h"
#include "storage/FichiersInfo.h"

#include <QIcon>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>

std::int16_t FicheCourante = 1;
QString TexteFicheLu;

using namespace Plateforme;

namespace {

constexpr int ContexteAide = 10;
constexpr int LargeurEdition = 416;
constexpr int HauteurEdition = 435;
const QColor RougeSombre(64, 0, 0);

int Entier(double v) {
    return static_cast<int>(std::floor(v));
}

QString CheminFichesCourant() {
    return Langue >= 1 && Langue < static_cast<int>(CheminFichierInfo.size())
               ? CheminFichierInfo[Langue]
               : QString();
}

void BlancSurRouge(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, RougeSombre);
    p.setColor(QPalette::Text, Qt::white);
    w->setPalette(p);
    w->setFont(QFont(QStringLiteral("Times New Roman"), 12));
    // Reached with the mouse only.
    w->setFocusPolicy(Qt::ClickFocus);
}

class Edition : public DialogueSansFermeture {
  public:
    explicit Edition(QWidget* parent);
    ~Edition() override { RetirerFenetre(this); }

    QLineEdit* LBLPays;
    QPlainTextEdit* TXTInfos;
    QPushButton* BTNUp;
    QPushButton* BTNLeft;
    QPushButton* BTNRight;
    QPushButton* BTNDown;
    QPushButton* BTNQuit;

    // False when the sheet file could not be opened.
    bool Form_Load();
    void BTNUp_Click() { Deplacement(1); }
    void BTNLeft_Click() { Deplacement(static_cast<std::int16_t>(FicheCourante - 1)); }
    void BTNRight_Click() { Deplacement(static_cast<std::int16_t>(FicheCourante + 1)); }
    void BTNDown_Click() { Deplacement(NombreCantons); }
    void BTNQuit_Click();

    FicheInfo LectureFiche(std::int16_t& n);
    void EnregistrementFiche(std::int16_t& n, bool& ok);

  private:
    void AffichageFicheEditee(std::int16_t n);
    bool Modifiee() const;
    // Saves a changed text, then shows the target, unless it lies outside
    // the sheets.
    void Deplacement(std::int16_t cible);
    QString chemin_;
    // The text box as filled from the file: the changes are measured from it.
    QString texteAffiche_;
};

QPushButton* BoutonImage(QWidget* parent, const char* image, int left, int top, int cote) {
    auto* b = new QPushButton(parent);
    b->setGeometry(left, top, cote, cote);
    b->setIcon(QIcon(QStringLiteral(":/images/edition/%1.png").arg(QLatin1String(image))));
    b->setIconSize(QSize(cote - 8, cote - 8));
    b->setAutoDefault(false);
    b->setObjectName(QLatin1String(image));
    return b;
}

Edition::Edition(QWidget* parent) : DialogueSansFermeture(parent) {
    setObjectName(QStringLiteral("Edition"));
    setWindowIcon(QIcon(QStringLiteral(":/images/icone.png")));
    resize(LargeurEdition, HauteurEdition);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, RougeSombre);
    setPalette(fond);
    setAutoFillBackground(true);

    LBLPays = new QLineEdit(this);
    LBLPays->setGeometry(16, 16, 369, 25);
    LBLPays->setObjectName(QStringLiteral("LBLPays"));
    BlancSurRouge(LBLPays);
    TXTInfos = new QPlainTextEdit(this);
    TXTInfos->setGeometry(32, 56, 337, 233);
    TXTInfos->setObjectName(QStringLiteral("TXTInfos"));
    TXTInfos->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    BlancSurRouge(TXTInfos);
    BTNUp = BoutonImage(this, "BTNUp", 32, 344, 33);
    BTNLeft = BoutonImage(this, "BTNLeft", 168, 344, 33);
    BTNRight = BoutonImage(this, "BTNRight", 216, 344, 33);
    BTNDown = BoutonImage(this, "BTNDown", 336, 344, 33);
    BTNQuit = BoutonImage(this, "BTNQuit", 192, 392, 41);
    setTabOrder(BTNUp, BTNLeft);
    setTabOrder(BTNLeft, BTNRight);
    setTabOrder(BTNRight, BTNDown);
    setTabOrder(BTNDown, BTNQuit);
    for (QWidget* c : {static_cast<QWidget*>(LBLPays), static_cast<QWidget*>(TXTInfos),
                       static_cast<QWidget*>(BTNUp), static_cast<QWidget*>(BTNLeft),
                       static_cast<QWidget*>(BTNRight), static_cast<QWidget*>(BTNDown),
                       static_cast<QWidget*>(BTNQuit)})
        c->hide();

    Aide::FixerContexte(this, ContexteAide);
    for (QWidget* c : findChildren<QWidget*>()) Aide::FixerContexte(c, ContexteAide);
    connect(BTNUp, &QPushButton::clicked, this, [this] { BTNUp_Click(); });
    connect(BTNLeft, &QPushButton::clicked, this, [this] { BTNLeft_Click(); });
    connect(BTNRight, &QPushButton::clicked, this, [this] { BTNRight_Click(); });
    connect(BTNDown, &QPushButton::clicked, this, [this] { BTNDown_Click(); });
    connect(BTNQuit, &QPushButton::clicked, this, [this] { BTNQuit_Click(); });
    EnregistrerFenetre(this);
}

bool Edition::Form_Load() {
    const Rectangle zone = ZoneTravailEcran();
    ZoneTravail = {zone.Left, zone.Top, zone.Right, zone.Bottom};
    SetFenetreTop(this, Entier((ZoneTravail.Bottom - ZoneTravail.Top - ScaleHeight(this)) / 2.0) *
                            TwipsParPixelX());
    SetFenetreLeft(this, Entier((ZoneTravail.Right - ZoneTravail.Left - ScaleWidth(this)) / 2.0) *
                             TwipsParPixelX());
    setWindowTitle(Textes[169]);
    chemin_ = CheminFichesCourant();
    if (chemin_.isEmpty() || !OuvertureFichierInfo(chemin_)) return false;
    FicheCourante = 1;
    AffichageFicheEditee(FicheCourante);
    for (QWidget* c : {static_cast<QWidget*>(LBLPays), static_cast<QWidget*>(TXTInfos),
                       static_cast<QWidget*>(BTNUp), static_cast<QWidget*>(BTNLeft),
                       static_cast<QWidget*>(BTNRight), static_cast<QWidget*>(BTNDown),
                       static_cast<QWidget*>(BTNQuit)})
        c->show();
    return true;
}

FicheInfo Edition::LectureFiche(std::int16_t& n) {
    FicheInfo fiche = LectureFicheInfo(chemin_, n);
    TexteFicheLu = fiche.Texte;
    return fiche;
}

void Edition::EnregistrementFiche(std::int16_t& n, bool& ok) {
    const FicheInfo fiche{LBLPays->text(), TexteVersFichier(TXTInfos->toPlainText())};
    ok = EcritureFicheInfo(chemin_, n, fiche);
    if (ok) return;
    // Fixed texts, in both languages.
    MsgBox(QStringLiteral("Erreur à l'enregistrement de cette fiche ; la longueur de "
                          "l'enregistrement est de ") +
               QString::number(LongueurFiche(fiche)) +
               QStringLiteral(" pour un maximum autorisé de 650"),
           Icone::Information, QStringLiteral("Erreur..."));
}

void Edition::AffichageFicheEditee(std::int16_t n) {
    TXTInfos->setPlainText(TexteVersAffichage(LectureFiche(n).Texte));
    LBLPays->setText(LectureFiche(n).Nom);
    LBLPays->setCursorPosition(0);
    texteAffiche_ = TXTInfos->toPlainText();
}

bool Edition::Modifiee() const {
    return TXTInfos->toPlainText() != texteAffiche_;
}

void Edition::Deplacement(std::int16_t cible) {
    if (Modifiee()) {
        bool ok = false;
        EnregistrementFiche(FicheCourante, ok);
        if (!ok) return;
    }
    if (cible < 1 || cible > NombreCantons) return;
    FicheCourante = cible;
    AffichageFicheEditee(FicheCourante);
}

void Edition::BTNQuit_Click() {
    if (Modifiee()) {
        bool ok = false;
        EnregistrementFiche(FicheCourante, ok);
        if (!ok) return;
    }
    accept();
}

} // namespace

void EditionFichesInformation() {
    if (ConfirmationAbandon()) {
        EtapeEnCours = Mode::Repos;
        CartePleineLargeur = false;
        DispositionEcran();
        DimensionnementCarte();
        RafraichissementCarte();
    }
    AffichageEdition();
}

void AffichageEdition() {
    Edition fenetre(FenetrePrincipale());
    if (!fenetre.Form_Load()) {
        MsgBox(Textes[119] + QStringLiteral(" (") + CheminFichesCourant() + u')',
               Icone::Exclamation, Textes[46]);
        return;
    }
    fenetre.exec();
}
