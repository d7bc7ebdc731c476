/*
 * Asks for the player's name and level, then sets the shared game state for a new game. The
 * constructor builds the controls and calls Form_Load, which fills them from Textes, Niveau and
 * Joueur. While the player types, NomModifie undoes edits the score files cannot hold; OK checks
 * the name again, stores name, level and start time, and moves EtapeEnCours to the next step. Any
 * other way out leaves EtapeEnCours at Repos, which is how the caller learns that no game was
 * started.
 */
#include "windows/NouvellePartie.h"

#include "engine/Communs.h"
#include "engine/ContextesAide.h"
#include "engine/EcranPrincipal.h"
#include "engine/Textes.h"
#include "platform/Boites.h"
#include "platform/Fenetre.h"
#include "platform/Fichiers.h"
#include "platform/Horloge.h"
#include "storage/Registre.h"

#include <QDialog>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

using namespace Plateforme;

namespace {

constexpr Modele ModeleNouvellePartie{"NouvellePartie", 4680, 4545, ContexteAide::NouvellePartie};

// The help button of the main window shows the lit bulb for the new game.
void AllumageAmpoule() {
    EcranPrincipal* e = FenetrePrincipale();
    if (!e) return;
    e->BoutonGruge->setIcon(QIcon(e->AmpouleAllumée->Picture()));
}

// Its handlers write straight to the shared game variables, so the dialog has no result to fetch
// beyond accepted or rejected.
class NouvellePartie : public Fenetre<QDialog> {
  public:
    explicit NouvellePartie(QWidget* parent);

    QLineEdit* BoîteNomJoueur;
    QLabel* Label1;
    QGroupBox* Frame1;
    QRadioButton* NiveauApprentissage;
    QRadioButton* NiveauFacile;
    QRadioButton* NiveauMoyen;
    QRadioButton* NiveauDifficile;
    QRadioButton* NiveauExpert;
    QPushButton* BoutonSortie;
    QPushButton* BoutonAnnuler;

    void Form_Load();
    void Form_Activate();
    void BoutonSortie_Click();
    void BoutonAnnuler_Click();

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

  private:
    void NomModifie(const QString& nom);
    bool NomEnregistrable(const QString& nom);
    // Turns true at the first showEvent, so the initial focus is chosen once and a later show
    // leaves it alone.
    bool active_ = false;
    // The last name that passed the code page test, at first Joueur; NomModifie goes back to it.
    QString nomAccepte_;
};

NouvellePartie::NouvellePartie(QWidget* parent) : Fenetre(ModeleNouvellePartie, parent) {
    BoîteNomJoueur = Controle<QLineEdit>("BoîteNomJoueur", 495, 840, 3360, 360);
    Label1 = Controle<QLabel>("Label1", 465, 435, 3390, 315);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(Police(12, true, Famille::Titre));
    Frame1 = Controle<QGroupBox>("Frame1", 465, 1635, 2100, 1935);
    NiveauApprentissage =
        Controle<QRadioButton>(Frame1, "NiveauApprentissage", 240, 360, 1575, 195);
    NiveauFacile = Controle<QRadioButton>(Frame1, "NiveauFacile", 240, 656, 1620, 195);
    NiveauMoyen = Controle<QRadioButton>(Frame1, "NiveauMoyen", 240, 952, 1770, 210);
    NiveauDifficile = Controle<QRadioButton>(Frame1, "NiveauDifficile", 240, 1263, 1710, 195);
    NiveauExpert = Controle<QRadioButton>(Frame1, "NiveauExpert", 240, 1560, 1575, 195);
    BoutonSortie = Controle<QPushButton>("BoutonSortie", 840, 3960, 990, 465);
    BoutonSortie->setText(QStringLiteral("OK"));
    BoutonAnnuler = Controle<QPushButton>("BoutonAnnuler", 2760, 3960, 990, 465);

    // Neither button is the default: Enter typed in the name box does nothing.
    for (QPushButton* b : {BoutonSortie, BoutonAnnuler}) b->setAutoDefault(false);
    setTabOrder(BoîteNomJoueur, NiveauFacile);
    setTabOrder(NiveauFacile, NiveauMoyen);
    setTabOrder(NiveauMoyen, NiveauDifficile);
    setTabOrder(NiveauDifficile, BoutonSortie);
    setTabOrder(BoutonSortie, NiveauApprentissage);
    setTabOrder(NiveauApprentissage, BoutonAnnuler);
    setTabOrder(BoutonAnnuler, NiveauExpert);

    // textEdited reports the user's edits but not setText, so restoring the old name inside
    // NomModifie does not call it again.
    QObject::connect(BoîteNomJoueur, &QLineEdit::textEdited, this,
                     [this](const QString& nom) { NomModifie(nom); });
    QObject::connect(BoutonSortie, &QPushButton::clicked, this, [this] { BoutonSortie_Click(); });
    QObject::connect(BoutonAnnuler, &QPushButton::clicked, this, [this] { BoutonAnnuler_Click(); });
    // Comes last because it writes to the controls created above.
    Form_Load();
}

void NouvellePartie::Form_Load() {
    setWindowTitle(Textes[56]);
    BoutonAnnuler->setText(Textes[80]);
    Label1->setText(Textes[81]);
    NiveauApprentissage->setText(Textes[82]);
    NiveauFacile->setText(Textes[83]);
    NiveauMoyen->setText(Textes[84]);
    NiveauDifficile->setText(Textes[85]);
    NiveauExpert->setText(Textes[128]);
    Frame1->setTitle(Textes[86]);
    AjustementLibelles({BoutonSortie, BoutonAnnuler});
    CentrerFenetre(this, LargeurEcran, HauteurEcran);
    // The level of the last game is proposed again. A learning game is stored as Facile, so it
    // falls in the default branch and Facile is ticked, not NiveauApprentissage.
    switch (Niveau) {
    case NiveauJeu::Moyen:
        NiveauMoyen->setChecked(true);
        break;
    case NiveauJeu::Difficile:
        NiveauDifficile->setChecked(true);
        break;
    case NiveauJeu::Expert:
        NiveauExpert->setChecked(true);
        break;
    default:
        NiveauFacile->setChecked(true);
        break;
    }
    BoîteNomJoueur->setText(Joueur);
    nomAccepte_ = Joueur;
}

// The top tens are Windows-1252 files: a letter they cannot hold is refused
// as it is typed (or pasted), never changed into another.
bool NouvellePartie::NomEnregistrable(const QString& nom) {
    // Empty when the whole name fits the code page, otherwise the character to show in the
    // message.
    const QString refuse = PremierCaractereNonAnsi(nom);
    if (refuse.isEmpty()) return true;
    // "Ce caractère ne peut pas figurer dans un nom des...", then the character
    MsgBox(Textes[170] + QStringLiteral("« ") + refuse + QStringLiteral(" »"), Icone::Exclamation,
           Textes[56]);
    return false;
}

void NouvellePartie::NomModifie(const QString& nom) {
    if (EstAnsi(nom)) {
        nomAccepte_ = nom;
        return;
    }
    // Works out where the cursor stood before the edit, and must be read before setText moves it.
    // With "Jean" accepted and one refused letter typed after "Je", the cursor is at 3 and the
    // length 5, so 3 - (5 - 4) puts it back at 2.
    const int curseur = BoîteNomJoueur->cursorPosition() - (nom.size() - nomAccepte_.size());
    BoîteNomJoueur->setText(nomAccepte_);
    BoîteNomJoueur->setCursorPosition(std::clamp<int>(curseur, 0, nomAccepte_.size()));
    // Called for its message alone, once the accepted name is back in the box, so the refused one
    // is no longer behind the message.
    NomEnregistrable(nom);
}

// With a known name the focus goes to OK, and Enter then starts the game at once through
// keyPressEvent.
void NouvellePartie::Form_Activate() {
    if (Joueur.isEmpty())
        BoîteNomJoueur->setFocus();
    else
        BoutonSortie->setFocus();
}

// Both name tests come before the first assignment, so a refused name leaves the shared state
// untouched and the dialog open.
void NouvellePartie::BoutonSortie_Click() {
    // A name of spaces counts as empty. The trimming serves this test; the stored name keeps its
    // outer spaces.
    if (BoîteNomJoueur->text().trimmed().isEmpty()) {
        // "Veuillez indiquer votre nom (20 caractères maximum)"
        MsgBox(Textes[11], Icone::Exclamation, Textes[12]);
        return;
    }
    // Needed although typing is filtered: the name put in the box by Form_Load has not been
    // through NomModifie.
    if (!NomEnregistrable(BoîteNomJoueur->text())) return;
    Joueur = BoîteNomJoueur->text().left(20);
    // Both flags are cleared first, so that a learning game played before does not mark this one;
    // the last branch below sets them again.
    Apprentissage = false;
    PartieHorsClassement = false;
    AllumageAmpoule();
    if (NiveauFacile->isChecked())
        Niveau = NiveauJeu::Facile;
    else if (NiveauMoyen->isChecked())
        Niveau = NiveauJeu::Moyen;
    else if (NiveauDifficile->isChecked())
        Niveau = NiveauJeu::Difficile;
    else if (NiveauExpert->isChecked())
        Niveau = NiveauJeu::Expert;
    else {
        // Learning is not a level of its own: it is Facile plus the two flags, one of which keeps
        // the game out of the rankings.
        Niveau = NiveauJeu::Facile;
        Apprentissage = true;
        PartieHorsClassement = true;
    }
    EcritureValeurRegistre(CleProduit, NomValeur::Joueur, Joueur);
    EtapeEnCours = OrdreEtapes[1];
    // Rounded to a whole number, with halves going to the even neighbour in the default mode: 10.5
    // gives 10 and 11.5 gives 12.
    DebutPartie = static_cast<std::int32_t>(std::nearbyint(Timer()));
    accept();
}

// Name, level and flags keep their earlier values, and nothing is written to the registry.
void NouvellePartie::BoutonAnnuler_Click() {
    EtapeEnCours = Mode::Repos;
    reject();
}

void NouvellePartie::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter clicks the focused button, if a button has the focus. From the name box or a level
        // it does nothing, and accepting the event ends its handling here.
        if (auto* b = qobject_cast<QPushButton*>(focusWidget())) b->click();
        e->accept();
        return;
    default:
        Fenetre::keyPressEvent(e);
    }
}

void NouvellePartie::showEvent(QShowEvent* e) {
    Fenetre::showEvent(e);
    if (!active_) {
        active_ = true;
        Form_Activate();
    }
}

} // namespace

void AffichageNouvellePartie() {
    NouvellePartie fenetre(FenetrePrincipale());
    // Any way out but OK leaves the program idle.
    if (fenetre.exec() != QDialog::Accepted) EtapeEnCours = Mode::Repos;
}
