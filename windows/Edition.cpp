/*
 * Shows the information sheets of the current language in a modal window and writes back a sheet
 * whose text was changed. AffichageEdition builds the window and calls Form_Load, which opens the
 * sheet file and shows sheet 1; the window runs only when that call reports Ouvert. The arrow
 * buttons go through Deplacement, which saves a changed text first and stays on the sheet when the
 * save is refused, and quitting follows the same rule. FicheCourante is the number of the sheet on
 * screen, and texteAffiche_ is the text against which a change is measured.
 */
#include "windows/Edition.h"

#include "engine/Affichage.h"
#include "engine/Classement.h"
#include "engine/Communs.h"
#include "engine/ContextesAide.h"
#include "engine/Defilement.h"
#include "engine/Disposition.h"
#include "engine/EcranPrincipal.h"
#include "engine/Textes.h"
#include "platform/Boites.h"
#include "platform/Ecran.h"
#include "platform/Fenetre.h"
#include "platform/Fichiers.h"
#include "storage/FichiersInfo.h"

#include <QIcon>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <array>
#include <cmath>

std::int16_t FicheCourante = 1;
// Kept as LectureFicheInfo returns it, before TexteVersAffichage converts it for the text box.
QString TexteFicheLu;

using namespace Plateforme;

namespace {

// Laid out in pixels, in a frame the player can resize.
constexpr Modele ModeleEdition{"Edition",    416, 435, ContexteAide::Jeu, Cadre::SansFermeture,
                               Unite::Pixel, true};
const QColor RougeSombre(64, 0, 0);

// Rounds towards minus infinity, where a plain cast would round towards zero: 302.5 gives 302, but
// -2.5 gives -3, which matters when the window is larger than the work area.
int Entier(double v) {
    return static_cast<int>(std::floor(v));
}

// Empty when Langue has no entry in CheminFichierInfo; index 0 counts as having none.
QString CheminFichesCourant() {
    return Langue >= 1 && Langue < static_cast<int>(CheminFichierInfo.size())
               ? CheminFichierInfo[Langue]
               : QString();
}

// The text box's text as typed: its plain text would turn every no-break
// space into a plain one.
QString TexteBoite(const QPlainTextEdit* boite) {
    // The raw text separates paragraphs with U+2029 and soft line breaks with U+2028, so both are
    // turned back into newlines below.
    QString t = boite->document()->toRawText();
    for (QChar& c : t)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = u'\n';
    return t;
}

void BlancSurRouge(QWidget* w) {
    Teinte(w, QPalette::Base, RougeSombre);
    Teinte(w, QPalette::Text, Qt::white);
    w->setFont(Police(12, false, Famille::Titre));
    // Reached with the mouse only.
    w->setFocusPolicy(Qt::ClickFocus);
}

// Lives on the stack of AffichageEdition for one editing session. Its controls stay hidden from
// the constructor until Form_Load has opened the file and filled them.
class Edition : public Fenetre<QDialog> {
  public:
    explicit Edition(QWidget* parent);

    QLineEdit* LBLPays;
    QPlainTextEdit* TXTInfos;
    QPushButton* BTNUp;
    QPushButton* BTNLeft;
    QPushButton* BTNRight;
    QPushButton* BTNDown;
    QPushButton* BTNQuit;

    // Anything but Ouvert when the sheet file could not be opened.
    OuvertureFiches Form_Load();
    // The four moves are first, previous, next and last sheet. The previous and next buttons do no
    // range test of their own: on sheet 1 the left one asks for sheet 0, which Deplacement turns
    // down.
    void BTNUp_Click() { Deplacement(1); }
    void BTNLeft_Click() { Deplacement(static_cast<std::int16_t>(FicheCourante - 1)); }
    void BTNRight_Click() { Deplacement(static_cast<std::int16_t>(FicheCourante + 1)); }
    void BTNDown_Click() { Deplacement(NombreCantons); }
    void BTNQuit_Click();

    FicheInfo LectureFiche(std::int16_t& n);
    void EnregistrementFiche(std::int16_t& n, bool& ok);

  private:
    // Used to hide and show the controls together. The array size is fixed, so a control added to
    // the window needs an entry here and a larger count.
    std::array<QWidget*, 7> Controles() const {
        return {LBLPays, TXTInfos, BTNUp, BTNLeft, BTNRight, BTNDown, BTNQuit};
    }
    void AffichageFicheEditee(std::int16_t n);
    bool Modifiee() const;
    // Saves a changed text, then shows the target, unless it lies outside
    // the sheets.
    void Deplacement(std::int16_t cible);
    // Set once by Form_Load, then used for reading and writing alike, so both stay on the same
    // file while the window is open.
    QString chemin_;
    // The text box as filled from the file: the changes are measured from it.
    QString texteAffiche_;
};

// The picture is found through the button's object name, so renaming a control means renaming its
// image too. The icon size comes from the button's size, which must be set beforehand: 33 by 33
// pixels gives an icon of 25 by 25.
void BoutonImage(QPushButton* b) {
    b->setIcon(QIcon(QStringLiteral(":/images/edition/%1.png").arg(b->objectName())));
    b->setIconSize(b->size() - QSize(8, 8));
    b->setAutoDefault(false);
}

Edition::Edition(QWidget* parent) : Fenetre(ModeleEdition, parent) {
    Fond(this, RougeSombre);
    LBLPays = Controle<QLineEdit>("LBLPays", 16, 16, 369, 25);
    BlancSurRouge(LBLPays);
    TXTInfos = Controle<QPlainTextEdit>("TXTInfos", 32, 56, 337, 233);
    TXTInfos->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    BlancSurRouge(TXTInfos);
    BTNUp = Controle<QPushButton>("BTNUp", 32, 344, 33, 33);
    BTNLeft = Controle<QPushButton>("BTNLeft", 168, 344, 33, 33);
    BTNRight = Controle<QPushButton>("BTNRight", 216, 344, 33, 33);
    BTNDown = Controle<QPushButton>("BTNDown", 336, 344, 33, 33);
    BTNQuit = Controle<QPushButton>("BTNQuit", 192, 392, 41, 41);
    for (QPushButton* b : {BTNUp, BTNLeft, BTNRight, BTNDown, BTNQuit}) BoutonImage(b);
    setTabOrder(BTNUp, BTNLeft);
    setTabOrder(BTNLeft, BTNRight);
    setTabOrder(BTNRight, BTNDown);
    setTabOrder(BTNDown, BTNQuit);
    for (QWidget* c : Controles()) c->hide();

    connect(BTNUp, &QPushButton::clicked, this, [this] { BTNUp_Click(); });
    connect(BTNLeft, &QPushButton::clicked, this, [this] { BTNLeft_Click(); });
    connect(BTNRight, &QPushButton::clicked, this, [this] { BTNRight_Click(); });
    connect(BTNDown, &QPushButton::clicked, this, [this] { BTNDown_Click(); });
    connect(BTNQuit, &QPushButton::clicked, this, [this] { BTNQuit_Click(); });
}

// Must run before exec(): it places the window, opens the file and fills the controls. Any result
// but Ouvert returns early with the controls still hidden, and the caller reports it.
OuvertureFiches Edition::Form_Load() {
    const Rectangle zone = ZoneTravailEcran();
    ZoneTravail = {zone.Left, zone.Top, zone.Right, zone.Bottom};
    // The sizes are in pixels while the setter takes twips, hence the factor. With 605 pixels to
    // spare, half is 302.5, cut to 302 before the conversion so that the window starts on a whole
    // pixel.
    SetFenetreTop(this, Entier((ZoneTravail.Bottom - ZoneTravail.Top - ScaleHeight(this)) / 2.0) *
                            TwipsParPixelX());
    SetFenetreLeft(this, Entier((ZoneTravail.Right - ZoneTravail.Left - ScaleWidth(this)) / 2.0) *
                             TwipsParPixelX());
    setWindowTitle(Textes[169]);
    chemin_ = CheminFichesCourant();
    // Without a path there is nothing to open, so the result is set directly and
    // OuvertureFichierInfo is not called.
    const OuvertureFiches ouverture =
        chemin_.isEmpty() ? OuvertureFiches::NonInscriptible : OuvertureFichierInfo(chemin_);
    if (ouverture != OuvertureFiches::Ouvert) return ouverture;
    FicheCourante = 1;
    AffichageFicheEditee(FicheCourante);
    for (QWidget* c : Controles()) c->show();
    return ouverture;
}

// Besides returning the sheet, leaves its text in TexteFicheLu, so each call replaces what was
// there.
FicheInfo Edition::LectureFiche(std::int16_t& n) {
    FicheInfo fiche = LectureFicheInfo(chemin_, n);
    TexteFicheLu = fiche.Texte;
    return fiche;
}

// Writes the two boxes to sheet n and gives the outcome in ok. Both kinds of failure have already
// been shown to the player on return, so the callers just stop where they are.
void Edition::EnregistrementFiche(std::int16_t& n, bool& ok) {
    const FicheInfo fiche{LBLPays->text(), TexteVersFichier(TexteBoite(TXTInfos))};
    // The file's code page cannot hold every letter: one it lacks is refused
    // and the sheet stays as typed, rather than saved with another letter.
    const QString refuse = PremierCaractereNonAnsi(fiche.Nom + fiche.Texte);
    if (!refuse.isEmpty()) {
        ok = false;
        MsgBox(QStringLiteral("Erreur à l'enregistrement de cette fiche ; ce caractère ne peut pas "
                              "y figurer : « ") +
                   refuse + QStringLiteral(" »"),
               Icone::Information, QStringLiteral("Erreur..."));
        return;
    }
    // A false result is reported as a record that is too long, with its measured length beside the
    // limit of 650.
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
    // Read back from the box rather than taken from the file, so that whatever the box does to the
    // text when it is filled does not count as a change.
    texteAffiche_ = TexteBoite(TXTInfos);
}

// Both sides have gone through TexteBoite, so they are compared in the same form. Typing a letter
// and deleting it again leaves the sheet unmodified.
bool Edition::Modifiee() const {
    return TexteBoite(TXTInfos) != texteAffiche_;
}

// The save comes before the range test: the right button on the last sheet still stores a changed
// text, then stays there. A refused save returns at once, so the typed text is not overwritten by
// the next sheet.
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

// A refused save keeps the window open with the text as typed, to be corrected before quitting
// again.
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
        // Set before the layout and map calls, so that any of them that looks at the step finds
        // the idle one.
        EtapeEnCours = Mode::Repos;
        DispositionEcran();
        DimensionnementCarteAvecColonne();
        RafraichissementCarte();
    }
    AffichageEdition();
}

// The outcome of Form_Load decides between running the window and showing one message. On the two
// failures exec() is never reached, and the window object is destroyed on return.
void AffichageEdition() {
    Edition fenetre(FenetrePrincipale());
    switch (fenetre.Form_Load()) {
    case OuvertureFiches::Ouvert:
        fenetre.exec();
        return;
    case OuvertureFiches::Illisible:
        // The file, then "Le fichier sélectionné n'est pas interprétable !", as for
        // any stored file that is not what it should be.
        MsgBox(CheminFichesCourant() + QStringLiteral(" : ") + Textes[27], Icone::Exclamation,
               Textes[28]);
        return;
    // Also the answer for a language that has no sheet path; the parentheses in the message are
    // then empty.
    case OuvertureFiches::NonInscriptible:
        // "Impossible d'écrire dans le répertoire spécifié !", then the file
        MsgBox(Textes[119] + QStringLiteral(" (") + CheminFichesCourant() + u')',
               Icone::Exclamation, Textes[46]);
        return;
    }
}
