#include "windows/SelectionPartie.h"

#include "engine/Affichage.h"
#include "engine/Communs.h"
#include "engine/ContextesAide.h"
#include "engine/Defilement.h"
#include "engine/EcranPrincipal.h"
#include "engine/Partie.h"
#include "engine/Textes.h"
#include "engine/title/Titre.h"
#include "platform/Boites.h"
#include "platform/Fenetre.h"
#include "platform/Fichiers.h"
#include "platform/Horloge.h"
#include "platform/Listes.h"
#include "storage/Parametrage.h"
#include "storage/Parties.h"
#include "storage/Registre.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <map>

using namespace Plateforme;

namespace {

constexpr Modele ModeleSelection{"SélectionPartie", 4680, 4590, ContexteAide::Jeu,
                                 Cadre::AvecFermeture};

// What changes with the kind of file.
struct Genre {
    // The extension keeps its dot; the numbers below are indexes into Textes.
    const char* Extension;
    int Titre;
    int EnteteSauvegarde;
    int EnteteChargement;
    int AucunFichier;
};

// Any type other than Parametrage is treated as a saved game.
const Genre& GenreFichier() {
    static const Genre partie{".CAS", 89, 92, 90, 7};
    static const Genre parametrage{".SCS", 87, 93, 88, 10};
    return TypeFichier == TypeDeFichier::Parametrage ? parametrage : partie;
}

QString Extension() {
    return QString::fromLatin1(GenreFichier().Extension);
}

// Without blanks around it and one final separator; the root stays "".
QString SansSeparateurFinal(const QString& dossier) {
    // Blanks go first, or one after the separator would hide it: "/jeux/ " becomes "/jeux/", then
    // "/jeux".
    QString d = dossier.trimmed();
    if (d.endsWith(Separateur)) d.chop(1);
    return d;
}

// A name of that folder, whatever the case of its letters: the file system
// may tell the case apart, the player does not.
bool ExisteSansCasse(const QString& dossier, const QString& nom) {
    if (Existe(CheminComplet(dossier, nom))) return true;
    // Folders, hidden entries and system entries count too, so a name held by something the file
    // list does not show is still found taken.
    const QStringList noms = QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden |
                                                     QDir::System | QDir::NoDotAndDotDot);
    for (const QString& n : noms)
        if (n.compare(nom, Qt::CaseInsensitive) == 0) return true;
    return false;
}

class SelectionPartie : public Fenetre<QDialog> {
  public:
    explicit SelectionPartie(QWidget* parent);

    QLabel* Entête;
    ListeDossiers* Répertoire;
    ListeFichiers* Fichier;
    ListeLecteurs* Lecteur;
    QLineEdit* NomFichier;
    QPushButton* BoutonOK;
    QPushButton* BoutonAnnuler;

    void Form_Load();
    void Form_Activate();
    void Lecteur_Change();
    void Répertoire_Change() { Fichier->SetPath(Répertoire->Path()); }
    void Fichier_DblClick();
    void BoutonOK_Click();
    void BoutonAnnuler_Click() { reject(); }

  protected:
    void showEvent(QShowEvent* e) override {
        Fenetre::showEvent(e);
        Form_Activate();
    }

  private:
    void Chargement();
    void Sauvegarde();
    void FinSauvegarde();
    void ChoixRepertoireDefaut();

    // The folder last shown on each drive: where a drive chosen again opens.
    std::map<QString, QString> dossiersLecteurs_;
    // The drive last accepted. Lecteur_Change compares with it to ignore a repeated choice, and
    // goes back to it when the new drive cannot be opened.
    QString lecteur_;
};

SelectionPartie::SelectionPartie(QWidget* parent) : Fenetre(ModeleSelection, parent) {
    Entête = Controle<QLabel>("Entête", 330, 135, 4020, 330);
    Entête->setAlignment(Qt::AlignCenter);
    Entête->setFont(Police(9.75, true));
    Répertoire = Controle<ListeDossiers>("Répertoire", 330, 585, 1935, 1890);
    Fichier = Controle<ListeFichiers>("Fichier", 2520, 600, 1815, 2040);
    Lecteur = Controle<ListeLecteurs>("Lecteur", 345, 2670, 1935, 315);
    NomFichier = Controle<QLineEdit>("NomFichier", 2565, 3180, 1800, 330);
    BoutonOK = Controle<QPushButton>("BoutonOK", 360, 3960, 750, 540);
    BoutonAnnuler = Controle<QPushButton>("BoutonAnnuler", 3240, 3960, 1110, 510);
    BoutonOK->setText(QStringLiteral("OK"));
    // Neither button answers Enter or Escape by itself.
    for (QPushButton* b : {BoutonOK, BoutonAnnuler}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    setTabOrder(Lecteur, Répertoire);
    setTabOrder(Répertoire, Fichier);
    setTabOrder(Fichier, NomFichier);
    setTabOrder(NomFichier, BoutonOK);
    setTabOrder(BoutonOK, BoutonAnnuler);

    Lecteur->Change = [this] { Lecteur_Change(); };
    Répertoire->Change = [this] { Répertoire_Change(); };
    Fichier->DblClick = [this] { Fichier_DblClick(); };
    // Enter in the name field has to be wired to OK by hand, since no button is the default one.
    connect(NomFichier, &QLineEdit::returnPressed, this, [this] { BoutonOK_Click(); });
    connect(BoutonOK, &QPushButton::clicked, this, [this] { BoutonOK_Click(); });
    connect(BoutonAnnuler, &QPushButton::clicked, this, [this] { BoutonAnnuler_Click(); });
    Form_Load();
}

void SelectionPartie::Form_Load() {
    DialogueValide = false;
    const Genre& g = GenreFichier();
    setWindowTitle(Textes[g.Titre]);
    BoutonAnnuler->setText(Textes[80]);
    CentrerFenetre(this, LargeurEcran, HauteurEcran);
    Fichier->SetPattern(u'*' + Extension());
    const bool sauvegarde = ContexteDialogue != Contexte::Chargement;
    Entête->setText(Textes[sauvegarde ? g.EnteteSauvegarde : g.EnteteChargement]);
    SetVisible(NomFichier, sauvegarde);

    const QString courant = QDir::cleanPath(DossierCourant());
    const QString lecteur = Lecteur->LecteurDuDossier(courant);
    const QSignalBlocker bloque(Lecteur);
    Lecteur->SetDrive(lecteur);
    lecteur_ = lecteur;
    if (!Répertoire->SetPath(courant)) Répertoire->SetPath(lecteur);
    Répertoire_Change();
}

void SelectionPartie::Form_Activate() {
    // SauvegardeInchangee also shows the name field, but starts on the drive list as a load does.
    if (ContexteDialogue == Contexte::Sauvegarde)
        NomFichier->setFocus();
    else
        Lecteur->setFocus();
}

void SelectionPartie::Lecteur_Change() {
    const QString lecteur = Lecteur->Drive();
    if (lecteur == lecteur_) return;
    // The folder being left is noted before the list moves, as its path is lost afterwards. A
    // drive not visited yet opens at its root.
    dossiersLecteurs_[lecteur_] = Répertoire->Path();
    const auto connu = dossiersLecteurs_.find(lecteur);
    const QString dossier = connu != dossiersLecteurs_.end() ? connu->second : lecteur;
    // The second attempt serves a remembered folder that has since gone: the drive then opens at
    // its root.
    if (!Répertoire->SetPath(dossier) && !Répertoire->SetPath(lecteur)) {
        // A drive that cannot be read: the lists stay where they were.
        const QSignalBlocker bloque(Lecteur);
        Lecteur->SetDrive(lecteur_);
        return;
    }
    lecteur_ = lecteur;
    Répertoire_Change();
}

void SelectionPartie::Fichier_DblClick() {
    // When saving, a double click only proposes the name; Sauvegarde still refuses it as long as
    // that file exists.
    if (ContexteDialogue == Contexte::Chargement)
        BoutonOK_Click();
    else
        NomFichier->setText(Fichier->FileName());
}

void SelectionPartie::BoutonOK_Click() {
    if (ContexteDialogue == Contexte::Chargement)
        Chargement();
    else
        Sauvegarde();
}

void SelectionPartie::Chargement() {
    const QString nom = Fichier->FileName();
    if (nom.isEmpty()) {
        // "Il faut sélectionner un fichier de partie", or "Veuillez sélectionner un..."
        MsgBox(Textes[GenreFichier().AucunFichier], Icone::Exclamation, Textes[8]);
        return;
    }
    const QString chemin = CheminComplet(Fichier->Path(), nom);
    if (TypeFichier == TypeDeFichier::Partie) {
        if (!LecturePartie(chemin)) {
            // "Le fichier sélectionné n'est pas interprétable !"
            MsgBox(Textes[27], Icone::Exclamation, Textes[28]);
            return;
        }
        // A saved game is resumed once.
        SupprimerFichier(chemin);
        ChoixRepertoireDefaut();
        DimensionnementCarteAvecColonne();
        AffichageBoites();
        RafraichissementCarte();
        AffichageCompteursEtQuestion();
        AucuneReponse = false;
        PartieAchevee = false;
        accept();
        DebutPartie = static_cast<std::int32_t>(std::nearbyint(Timer() - DureePartie));
        return;
    }
    // Asked before the file is read: the setting names the file even when
    // it then fails its check.
    // "Voulez-vous que ce paramétrage soit utilisé par défaut..."
    if (MsgBox(Textes[9], Icone::Question, Textes[109], Boutons::OuiNon) == Reponse::Oui) {
        EcritureValeurRegistre(CleProduit, NomValeur::FichierLancement, chemin);
        ChoixRepertoireDefaut();
    }
    FichierParametrage = chemin;
    ChargementParametrage();
    EtapeEnCours = Mode::Repos;
    MiseEnPlaceEtape();
    AucuneReponse = true;
    DimensionnementCarteAvecColonne();
    RafraichissementCarte();
    accept();
}

void SelectionPartie::Sauvegarde() {
    QString nom = NomFichier->text();
    // The name is cut at its first dot before the extension is added: "jeu.v2.txt" gives "jeu.CAS"
    // for a game. A name that starts with a dot becomes empty and is refused below. The field
    // shows the corrected name even when it is refused.
    const int point = nom.indexOf(u'.');
    if (point >= 0) nom = nom.left(point);
    NomFichier->setText(nom + Extension());
    // A typed name stays a name in the listed folder.
    if (nom.trimmed().isEmpty() || nom.contains(Separateur) || nom.contains(QChar(0))) {
        // "La saisie d'un nom de fichier valide est obligatoire !"
        MsgBox(Textes[3], Icone::Exclamation, Textes[4]);
        return;
    }
    const QString dossier = Fichier->Path();
    const QString chemin = CheminComplet(dossier, nom + Extension());
    // Overwriting is not offered: the player must type another name, and the dialog stays open for
    // it.
    if (ExisteSansCasse(dossier, nom + Extension())) {
        // "Un peu d'imagination... ce fichier existe déjà sur le disque !"
        MsgBox(Textes[5], Icone::Exclamation, Textes[6]);
        return;
    }
    // A parametrisation a saved game could not name again is refused here,
    // before anything is written.
    if (TypeFichier == TypeDeFichier::Parametrage && !CheminParametrageEnregistrable(chemin)) {
        // "La saisie d'un nom de fichier valide est obligatoire !"
        MsgBox(Textes[3], Icone::Exclamation, Textes[4]);
        return;
    }
    if (TypeFichier == TypeDeFichier::Partie) {
        // A failed write leaves the dialog open and the game running, since FinSauvegarde is not
        // reached.
        if (!EcriturePartie(chemin)) return;
        ChoixRepertoireDefaut();
        accept();
        FinSauvegarde();
        return;
    }
    // EcritureParametrage receives neither path nor cantons, so both are put in the globals first:
    // the new file name, and the cantons already found as the excluded ones. The former values are
    // kept to undo this if the write fails; after a success the new ones remain in force.
    const QString ancien = FichierParametrage;
    std::array<bool, NombreCantons + 1> exclus{};
    FichierParametrage = chemin;
    for (int i = 1; i <= NombreCantons; ++i) {
        exclus[i] = DonneesPays[i].Exclu;
        DonneesPays[i].Exclu = DonneesPays[i].Trouve;
    }
    if (!EcritureParametrage(ContexteDialogue == Contexte::SauvegardeInchangee)) {
        // Not saved: the parametrisation in force stays the one on disk.
        FichierParametrage = ancien;
        for (int i = 1; i <= NombreCantons; ++i) DonneesPays[i].Exclu = exclus[i];
        return;
    }
    // Only a plain Sauvegarde clears the best scores; SauvegardeInchangee leaves them alone.
    if (ContexteDialogue == Contexte::Sauvegarde) EffacementMeilleursScores();
    if (ParametrageParDefaut) {
        EcritureValeurRegistre(CleProduit, NomValeur::FichierLancement, FichierParametrage);
        ChoixRepertoireDefaut();
    }
    FinSauvegarde();
}

// A saved game ends with its save: the question on screen is dropped and
// the game is not ranked.
void SelectionPartie::FinSauvegarde() {
    MiseAuRepos();
    DialogueValide = true;
    accept();
}

// Offers to make the listed folder the default one. Nothing is asked when it already is, with case
// and a final separator ignored: "/Jeux/" equals "/jeux".
void SelectionPartie::ChoixRepertoireDefaut() {
    const QString dossier = Répertoire->Path();
    if (SansSeparateurFinal(dossier).compare(SansSeparateurFinal(RepertoireSauvegarde),
                                             Qt::CaseInsensitive) == 0)
        return;
    // "Souhaitez-vous utiliser comme répertoire par défaut ", then the folder
    if (MsgBox(Textes[117] + dossier, Icone::Question, Textes[118], Boutons::OuiNon) !=
        Reponse::Oui)
        return;
    // The stored value, the current folder and RepertoireSauvegarde change together. Form_Load
    // opens on the current folder, and the test above relies on RepertoireSauvegarde to avoid
    // asking again.
    EcritureValeurRegistre(CleProduit, NomValeur::Repertoire, dossier);
    ChangerDossierCourant(dossier);
    RepertoireSauvegarde = dossier;
}

} // namespace

void AffichageSelectionPartie() {
    SelectionPartie f(FenetrePrincipale());
    f.exec();
}
