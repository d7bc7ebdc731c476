/*
 * Lets the player choose or create a folder and stores it as the save folder or the
 * information-sheet folder, as ContexteDialogue says. The drive list moves the folder list, and
 * Répertoire_Change then brings the path box and the file list to the folder shown. A sub-folder
 * name typed in the hidden box is created and entered on Enter, or on OK when it is still pending.
 * OK probes the folder for writing before it changes the registry and the shared paths, so a
 * refused folder changes neither.
 */
#include "windows/ParametrageRepertoires.h"

#include "engine/Communs.h"
#include "engine/ContextesAide.h"
#include "engine/EcranPrincipal.h"
#include "engine/Textes.h"
#include "platform/Boites.h"
#include "platform/Ecran.h"
#include "platform/Fenetre.h"
#include "platform/Fichiers.h"
#include "platform/Listes.h"
#include "storage/Registre.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <optional>

using namespace Plateforme;

namespace {

constexpr int ToucheEntree = 13;

constexpr Modele ModeleRepertoires{"ParamétrageRépertoires", 4260, 5175, ContexteAide::Dossiers,
                                   Cadre::AvecFermeture};

// A path that already ends with the separator, such as a drive root, does not get a second one.
// The path box is filled through this, so a name can be appended to its text directly.
QString AvecSeparateur(const QString& dossier) {
    return dossier.endsWith(Separateur) ? dossier : dossier + Separateur;
}

// The folder shown by Répertoire is the choice itself; NomFichier is a read-only copy of it with a
// separator at the end.
class ParametrageRepertoires : public Fenetre<QDialog> {
  public:
    explicit ParametrageRepertoires(QWidget* parent);

    QLabel* Entête;
    ListeDossiers* Répertoire;
    ListeFichiers* Fichier;
    ListeLecteurs* Lecteur;
    QLineEdit* NomFichier;
    QPushButton* Command1;
    QLineEdit* SousRépertoire;
    QPushButton* BoutonOK;

    void Form_Load();
    void Lecteur_Change();
    void Répertoire_Change();
    void Command1_Click();
    void SousRépertoire_KeyPress(int code);
    void SousRépertoire_LostFocus();
    void BoutonOK_Click();

  protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

  private:
    // Empty when no name is typed, else whether the sub-folder was made.
    std::optional<bool> CreationSousRepertoire();
    // The typed name made and entered, as Enter does it.
    void ValidationSousRepertoire();
};

ParametrageRepertoires::ParametrageRepertoires(QWidget* parent)
    : Fenetre(ModeleRepertoires, parent) {
    Entête = Controle<QLabel>("Entête", 0, 120, 4020, 810);
    Entête->setAlignment(Qt::AlignCenter);
    Entête->setWordWrap(true);
    Entête->setTextFormat(Qt::PlainText);
    Entête->setFont(Police(9.75, true));
    Répertoire = Controle<ListeDossiers>("Répertoire", 0, 1050, 1935, 1890);
    Fichier = Controle<ListeFichiers>("Fichier", 2190, 1065, 1815, 2040);
    Fichier->setSelectionMode(QAbstractItemView::NoSelection);
    Lecteur = Controle<ListeLecteurs>("Lecteur", 15, 3120, 1935, 315);
    NomFichier = Controle<QLineEdit>("NomFichier", 75, 3645, 3960, 330);
    NomFichier->setReadOnly(true);
    Command1 = Controle<QPushButton>("Command1", 120, 4080, 375, 375);
    Command1->setIcon(QIcon(QStringLiteral(":/images/repertoires/sousdossier.png")));
    Command1->setIconSize(QSize(18, 18));
    Command1->setToolTip(QStringLiteral("Création d'un sous répertoire"));
    SousRépertoire = Controle<QLineEdit>("SousRépertoire", 600, 4080, 1800, 330);
    SousRépertoire->hide();
    BoutonOK = Controle<QPushButton>("BoutonOK", 1800, 4560, 750, 540);
    BoutonOK->setText(QStringLiteral("OK"));
    // Enter belongs to the sub-folder box, never to a default button.
    for (QPushButton* b : {Command1, BoutonOK}) b->setAutoDefault(false);
    setTabOrder(BoutonOK, NomFichier);
    setTabOrder(NomFichier, Fichier);
    setTabOrder(Fichier, Répertoire);
    setTabOrder(Répertoire, Lecteur);
    setTabOrder(Lecteur, Command1);
    setTabOrder(Command1, SousRépertoire);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(BoutonOK, &QPushButton::clicked, this, [this] { BoutonOK_Click(); });
    connect(SousRépertoire, &QLineEdit::returnPressed, this,
            [this] { SousRépertoire_KeyPress(ToucheEntree); });
    // Lets eventFilter see the box lose the focus without a subclass of QLineEdit.
    SousRépertoire->installEventFilter(this);
    Form_Load();
    // Connected after Form_Load on purpose: the folder and drive it sets do not run these handlers
    // half-way, and it calls Répertoire_Change itself once the folder is settled.
    Répertoire->Change = [this] { Répertoire_Change(); };
    Lecteur->Change = [this] { Lecteur_Change(); };
}

bool ParametrageRepertoires::eventFilter(QObject* objet, QEvent* e) {
    if (objet == SousRépertoire && e->type() == QEvent::FocusOut) {
        // A message box taking over the window is no move to another control.
        const Qt::FocusReason raison = static_cast<QFocusEvent*>(e)->reason();
        // Without this test, switching to another window or opening a menu would hide the box
        // while a name is being typed.
        if (raison != Qt::ActiveWindowFocusReason && raison != Qt::PopupFocusReason)
            SousRépertoire_LostFocus();
    }
    // The event is passed on in every case, so the box still handles its own loss of focus.
    return Fenetre::eventFilter(objet, e);
}

// Fills the dialog for the current purpose. The order matters: the folder is settled first, then
// the path box and file list follow it, then the drive list is set from the final folder.
void ParametrageRepertoires::Form_Load() {
    // At start-up this dialog can come before anything measured the screen.
    LargeurEcran = LargeurPixels();
    HauteurEcran = HauteurPixels();
    CentrerFenetre(this, LargeurEcran, HauteurEcran);
    setWindowTitle(Textes[145]);
    // Gives the list a valid starting folder, which the information branch below then tries to
    // replace.
    Répertoire->SetPath(DossierCourant());
    if (ContexteDialogue == Contexte::DossierSauvegarde) {
        Fichier->SetPattern(QStringLiteral("*.SCS"));
        Entête->setText(Textes[143]);
    } else {
        Fichier->SetPattern(QStringLiteral("*.INF"));
        Entête->setText(Textes[144]);
        // An unreadable folder leaves the list on the current one.
        Répertoire->SetPath(RepertoireInformation);
    }
    Répertoire_Change();
    Lecteur->SetDrive(Lecteur->LecteurDuDossier(Répertoire->Path()));
}

// Tries to move the folder list to the drive just chosen, and puts the drive list back when that
// fails.
void ParametrageRepertoires::Lecteur_Change() {
    // A drive's current folder: the current folder when it lies there, else
    // its root. A drive that cannot be read leaves the list where it was.
    const QString lecteur = Lecteur->Drive();
    const QString courant = DossierCourant();
    // With the current folder on D:, choosing D: goes to that folder, while choosing E: goes to
    // the root of E:.
    const QString cible = Lecteur->LecteurDuDossier(courant) == lecteur ? courant : lecteur;
    if (Répertoire->SetPath(cible)) {
        Répertoire_Change();
        return;
    }
    // The drive list stays with the folder shown.
    const QSignalBlocker bloque(Lecteur);
    Lecteur->SetDrive(Lecteur->LecteurDuDossier(Répertoire->Path()));
}

// Code that moves the folder list itself calls this afterwards. Skipping it would leave an old
// path in NomFichier, and CreationSousRepertoire builds the new folder's path from that text.
void ParametrageRepertoires::Répertoire_Change() {
    NomFichier->setText(AvecSeparateur(Répertoire->Path()));
    Fichier->SetPath(Répertoire->Path());
}

// The box stays visible until it loses the focus or a folder has been made.
void ParametrageRepertoires::Command1_Click() {
    SousRépertoire->show();
    SousRépertoire->setFocus();
}

// Hides the box but keeps its text, so a name typed before clicking OK is still there for
// BoutonOK_Click.
void ParametrageRepertoires::SousRépertoire_LostFocus() {
    SousRépertoire->hide();
}

void ParametrageRepertoires::SousRépertoire_KeyPress(int code) {
    if (code == ToucheEntree) ValidationSousRepertoire();
}

// Creates the typed folder, makes it the one shown and puts the box away.
void ParametrageRepertoires::ValidationSousRepertoire() {
    const std::optional<bool> cree = CreationSousRepertoire();
    // No name, or a creation that failed: the typed text stays in the box so it can be corrected.
    // Failures have already been reported.
    if (!cree || !*cree) return;
    // Both texts are read before the box is cleared. NomFichier ends with a separator, so
    // "C:\Jeux\" and "Scores" give "C:\Jeux\Scores".
    if (Répertoire->SetPath(NomFichier->text() + SousRépertoire->text())) Répertoire_Change();
    SousRépertoire->clear();
    // The focus is moved before the box is hidden; otherwise Qt would choose the next control by
    // itself.
    Répertoire->setFocus();
    SousRépertoire->hide();
}

// Three outcomes: nothing typed gives no value and no message, a refusal gives false after its
// message, and true means the folder exists and can be read.
std::optional<bool> ParametrageRepertoires::CreationSousRepertoire() {
    const QString nom = SousRépertoire->text();
    if (nom.isEmpty()) return std::nullopt;
    // A typed name makes one folder inside the folder shown, nothing else.
    const bool nomValide = !nom.contains(Separateur) && !nom.contains(QChar(u'\0')) &&
                           nom != QStringLiteral(".") && nom != QStringLiteral("..");
    const QString cible = NomFichier->text() + nom;
    // An existing folder gets its own message; other refusals share the one below.
    if (nomValide && QFileInfo(cible).isDir()) {
        // "Ce répertoire existe déjà !"
        MsgBox(Textes[125], Icone::Information, Textes[46]);
        return false;
    }
    // The tests stop at the first failure, so mkdir runs only for a valid name that nothing uses
    // yet. The link test is separate because exists() follows links and answers false for one
    // whose target is gone.
    const bool cree = nomValide && !QFileInfo(cible).exists() && !QFileInfo(cible).isSymLink() &&
                      QDir().mkdir(cible) && QDir(cible).isReadable();
    if (!cree) {
        // "Impossible de créer le dossier spécifié !"
        MsgBox(Textes[120], Icone::Information, Textes[46]);
        return false;
    }
    return true;
}

void ParametrageRepertoires::BoutonOK_Click() {
    // A name still waiting in the box is dealt with first, so that the folder just made is the one
    // read on the next line and stored.
    if (!SousRépertoire->text().isEmpty()) ValidationSousRepertoire();
    const QString dossier = Répertoire->Path();
    // The probe adds its separator to a copy, never to the folder stored.
    QString sonde = dossier;
    // On refusal the dialog stays open and nothing has been stored yet, neither in the registry
    // nor in the shared paths.
    if (!EcriturePossible(sonde)) {
        // "Impossible d'écrire dans le répertoire spécifié !"
        MsgBox(Textes[119], Icone::Information, Textes[46]);
        return;
    }
    // The save folder is kept in step in several places: the registry, RepertoireSauvegarde and
    // the process's current folder. The launch file is also reset to the default settings name
    // inside the new folder, so it no longer points to the old one.
    if (ContexteDialogue == Contexte::DossierSauvegarde) {
        EcritureValeurRegistre(CleProduit, NomValeur::Repertoire, dossier);
        RepertoireSauvegarde = dossier;
        ChangerDossierCourant(RepertoireSauvegarde);
        EcritureValeurRegistre(CleProduit, NomValeur::FichierLancement,
                               CheminComplet(dossier, NomParametrageDefaut));
        FichierParametrage = NomParametrageDefaut;
    } else {
        EcritureValeurRegistre(CleProduit, NomValeur::RepertoireInformation, dossier);
        RepertoireInformation = dossier;
        // The path for the current language is rebuilt at once, so the next opening of the sheets
        // uses the new folder. Both tables are checked because each is indexed by Langue; 0 has no
        // entry.
        if (Langue >= 1 && Langue < static_cast<int>(CheminFichierInfo.size()) &&
            Langue < static_cast<int>(NomFichierInfo.size()))
            CheminFichierInfo[Langue] =
                CheminComplet(RepertoireInformation, NomFichierInfo[Langue]);
    }
    accept();
}

} // namespace

// The result of exec() is not used: OK has already stored its choice, and closing the window
// stores nothing.
void AffichageParametrageRepertoires() {
    ParametrageRepertoires fenetre(FenetrePrincipale());
    fenetre.exec();
}
