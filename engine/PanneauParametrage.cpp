/*
 * Runs the parametrisation panel, a grid of four ranks by four stages with two options and two
 * buttons. The controls are created hidden, and the toggled signal of each box leads to
 * ChoixOrdreEtapes, so a box set by the program goes through the same rules as a click.
 * AffichagePanneauParametrage fills the grid from OrdreEtapes and keeps a bit code of it in
 * CodeGrille. ValidationParametrage builds the code again from the boxes and compares the two to
 * decide what has to be written. The last functions enter the panel's modes or revision, after the
 * player has agreed to give up a running game.
 */
#include "engine/PanneauParametrage.h"

#include "engine/Affichage.h"
#include "engine/Classement.h"
#include "engine/Communs.h"
#include "engine/ContextesAide.h"
#include "engine/Defilement.h"
#include "engine/EcranPrincipal.h"
#include "engine/Partie.h"
#include "engine/Textes.h"
#include "engine/title/Titre.h"
#include "platform/Aide.h"
#include "platform/Boites.h"
#include "platform/Controles.h"
#include "platform/Fenetre.h"
#include "platform/Fichiers.h"
#include "storage/Parametrage.h"
#include "storage/Registre.h"
#include "windows/SelectionPartie.h"

#include <QFontMetrics>
#include <algorithm>
#include <initializer_list>

using namespace Plateforme;

namespace {

// Boxes 1 to 16 form the grid; the two options follow as 17 and 18 in the same Bouton array.
constexpr int DernierBoutonGrille = 16;
constexpr std::int16_t BoutonSauvegarde = 17;
constexpr std::int16_t BoutonDefaut = 18;

// Offsets of the panel from its title, in twips.
constexpr int PanneauX = 10275;
constexpr int PanneauY = 75;

// Both arguments run from 1 to 4, which gives 1 to 16. Rank 2, stage 3 is box 4 * 1 + 3 = 7;
// ReglesGrille does the reverse.
int BoiteGrille(int rang, int etape) {
    return 4 * (rang - 1) + etape;
}

EcranPrincipal* Ecran() {
    return FenetrePrincipale();
}

// Without a main window a box counts as unchecked.
bool Coche(int k) {
    EcranPrincipal* e = Ecran();
    return e && e->Bouton[k]->isChecked();
}

// The box's rules run inside, as for a click.
void Cocher(int k, bool coche) {
    // Qt sends toggled when the state really changes. Setting a box to the state it already has
    // runs no rule, which is what ends the nested calls of ReglesGrille.
    EcranPrincipal* e = Ecran();
    if (e) e->Bouton[k]->setChecked(coche);
}

bool RangVide(int rang) {
    for (int s = 1; s <= 4; ++s)
        if (Coche(BoiteGrille(rang, s))) return false;
    return true;
}

void Erreur(int texte) {
    // A refusal of the stage grid, its text named where it is refused
    MsgBox(Textes[texte], Icone::Information, Textes[46]);
}

// Keeps three rules: one stage per rank, a stage in one rank at most, and ranks filled from the
// first without a gap. It runs after the box has changed, so a refusal has to set it back. Index 7
// gives r = 6 / 4 + 1 = 2 and s = 6 % 4 + 1 = 3.
void ReglesGrille(std::int16_t index) {
    const int r = (index - 1) / 4 + 1;
    const int s = (index - 1) % 4 + 1;
    if (Coche(index)) {
        bool avant = false;
        for (int k = 1; k < r; ++k) avant = avant || Coche(BoiteGrille(k, s));
        if (r > 1 && RangVide(r - 1)) {
            // "La colonne précédente est encore vide ; remplissez-là..."
            Erreur(45);
            Cocher(index, false);
        } else if (avant) {
            // "Vous avez déjà sélectionné ce jeu en rang inférieur..."
            Erreur(47);
            Cocher(index, false);
        } else {
            // The new box is already checked when its neighbours are cleared, so the nested calls
            // do not find the rank empty. Otherwise changing the stage of rank 1 would raise the
            // message for an empty first rank.
            for (int t = 1; t <= 4; ++t)
                if (t != s) Cocher(BoiteGrille(r, t), false);
            // The stage moves here from a later rank. If that empties the rank, the nested call
            // clears those after it: with stages 1, 2, 3 in ranks 1 to 3, checking stage 2 in rank
            // 1 clears box 1, then box 6, and through it box 11.
            for (int k = r + 1; k <= 4; ++k) Cocher(BoiteGrille(k, s), false);
        }
    } else if (RangVide(r)) {
        // Rank 1 must keep a stage, so its last checked box is put back after the message.
        if (r == 1) {
            // "Par quel jeu voulez-vous démarrer ???"
            Erreur(48);
            Cocher(index, true);
        } else {
            // Emptying a later rank clears the ranks behind it, so that no gap remains.
            for (int k = r + 1; k <= 4; ++k)
                for (int t = 1; t <= 4; ++t) Cocher(BoiteGrille(k, t), false);
        }
    }
}

// The texts of both languages in the labels' design boxes: the font gets
// smaller until the wrapped text fits.
void AjustementPolice(QLabel* l) {
    QFont f = l->font();
    // Tries 7.5, 7, 6.5, 6 and 5.5 points and stays at 5.5 if none fits. The very tall rectangle
    // lets the text wrap at the label's width and take its natural height; the width test catches
    // a single word too long for a line.
    for (double points = 7.5; points >= 5.5; points -= 0.5) {
        f.setPointSizeF(points);
        const QRect r = QFontMetrics(f).boundingRect(QRect(0, 0, l->width(), 100000),
                                                     Qt::TextWordWrap, l->text());
        if (r.height() <= l->height() && r.width() <= l->width()) break;
    }
    l->setFont(f);
}

// Labels read as one list (the stage names, the two options) take the
// font of the one that needs the smallest.
void AjustementPoliceCommune(std::initializer_list<QLabel*> etiquettes) {
    // Starts above the largest size AjustementPolice can give, so the first label sets the
    // minimum. The second loop is needed because the smallest size is known after all labels have
    // been tried.
    double points = 100;
    for (QLabel* l : etiquettes) {
        AjustementPolice(l);
        points = std::min(points, l->font().pointSizeF());
    }
    for (QLabel* l : etiquettes) {
        QFont f = l->font();
        f.setPointSizeF(points);
        l->setFont(f);
    }
}

void MenusPrincipaux(EcranPrincipal* e, bool actifs) {
    // The language and help entries are not touched and stay usable while the panel is being
    // edited.
    for (QMenu* m : {e->MenuFichier, e->MenuScores, e->MenuParamétrer})
        m->menuAction()->setEnabled(actifs);
    e->MenuRévision->setEnabled(actifs);
}

// While the panel is open, Trouve holds the player's current choice of excluded cantons and Exclu
// the one last accepted.
bool ExclusionsModifiees() {
    for (int i = 1; i <= NombreCantons; ++i)
        if (DonneesPays[i].Trouve != DonneesPays[i].Exclu) return true;
    return false;
}

void SelectionFichierParametrage(std::int16_t contexte) {
    // The dialogue takes no arguments: these shared values tell it what it is opened for, so they
    // are set first.
    ContexteDialogue = contexte;
    TypeFichier = TypeDeFichier::Parametrage;
    AffichageSelectionPartie();
}

} // namespace

void CreationPanneauParametrage(EcranPrincipal& ecran) {
    QWidget* interieur = ecran.Interieur;
    struct Etiquette {
        int x, y, l, h;
    };
    // The empty entry 0 makes the index match the numbers of LBLParam. The positions are offsets
    // from the panel's corner, in twips.
    const Etiquette etiquettes[] = {{},
                                    {0, 0, 3735, 375},
                                    {0, 600, 3615, 1335},
                                    {-120, 2040, 3615, 720},
                                    {0, 3270, 1335, 255},
                                    {0, 3570, 1335, 255},
                                    {0, 3870, 1335, 255},
                                    {0, 4170, 1335, 255},
                                    {1440, 2940, 255, 255},
                                    {1875, 2940, 495, 255},
                                    {2445, 2940, 495, 255},
                                    {2880, 2940, 495, 255},
                                    {480, 4500, 2895, 480},
                                    {480, 4980, 2895, 495}};
    // Fixed in every language.
    static const char* const rangs[] = {"1er", "2ème", "3ème", "4ème"};
    for (int k = 1; k <= 13; ++k) {
        auto* l = new QLabel(interieur);
        Teinte(l, QPalette::WindowText, Couleurs::Encre);
        // Small enough for the longest texts of both languages in their
        // design boxes.
        l->setFont(Police(7.5));
        l->setWordWrap(true);
        l->setTextFormat(Qt::PlainText);
        const Etiquette& e = etiquettes[k];
        PlacerTwips(l, PanneauX + e.x, PanneauY + e.y, e.l, e.h);
        if (k >= 8 && k <= 11) {
            // Centred over their column of boxes.
            l->setText(QString::fromUtf8(rangs[k - 8]));
            l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            // Replaces the place taken from the table. The label is 504 wide and centred on a box
            // 255 wide: for k = 9 the box starts at 1944, its middle is at 2071, and the label
            // runs from 1819 to 2323.
            PlacerTwips(l, PanneauX + 1440 + 504 * (k - 8) + 127 - 252, PanneauY + e.y, 504, e.h);
        }
        l->setObjectName(QStringLiteral("LBLParam(%1)").arg(k));
        l->hide();
        ecran.LBLParam[k] = l;
    }
    Teinte(ecran.LBLParam[1], QPalette::WindowText, Couleurs::Sarcelle);
    ecran.LBLParam[1]->setFont(Police(11, true));
    // A rank is a column and a stage a row. Box 7, rank 2 and stage 3, lies at 1944 across and
    // 3870 down, level with label 6.
    for (int rang = 1; rang <= 4; ++rang)
        for (int etape = 1; etape <= 4; ++etape) {
            auto* b = new QCheckBox(interieur);
            PlacerTwips(b, PanneauX + 1440 + 504 * (rang - 1), PanneauY + 3270 + 300 * (etape - 1),
                        255, 255);
            ecran.Bouton[BoiteGrille(rang, etape)] = b;
        }
    for (int k = BoutonSauvegarde; k <= BoutonDefaut; ++k) {
        ecran.Bouton[k] = new QCheckBox(interieur);
        PlacerTwips(ecran.Bouton[k], PanneauX, PanneauY + (k == BoutonSauvegarde ? 4500 : 4980),
                    255, 255);
        ecran.Bouton[k]->setChecked(true);
    }
    // Connected after the options received their first state, so that checking them above runs no
    // rule while the window is still being built.
    for (std::int16_t k = 1; k <= BoutonDefaut; ++k) {
        QCheckBox* b = ecran.Bouton[k];
        b->setObjectName(QStringLiteral("Bouton(%1)").arg(k));
        b->hide();
        // A box changed by the program runs its rules just as a click does.
        QObject::connect(b, &QCheckBox::toggled, &ecran, [k] { ChoixOrdreEtapes(k); });
    }
    for (std::int16_t k = 1; k <= 2; ++k) {
        ecran.BTN[k] = new QPushButton(interieur);
        PlacerTwips(ecran.BTN[k], PanneauX + (k == 1 ? 885 : 2040), PanneauY + 5520, 990, 465);
        ecran.BTN[k]->setObjectName(QStringLiteral("BTN(%1)").arg(k));
        ecran.BTN[k]->setAutoDefault(false);
        ecran.BTN[k]->hide();
        QObject::connect(ecran.BTN[k], &QPushButton::clicked, &ecran, [k] { BTN_Click(k); });
    }
    ecran.BTN[1]->setText(QStringLiteral("OK"));
}

void AffichagePanneauParametrage() {
    EcranPrincipal* e = Ecran();
    if (!e) return;
    // The rules are off while the grid is filled. Otherwise clearing the last box of rank 1 would
    // bring up a message and check the box again.
    GrilleActive = false;
    PartieAchevee = true;
    AucuneReponse = true;
    MasquagePanneauJeu();
    CodeGrille = 0;
    // In presentation mode the panel is read-only: the boxes show the settings but cannot be
    // changed.
    const bool modifiable = EtapeEnCours != Mode::Presentation;
    for (int k = 1; k <= DernierBoutonGrille; ++k) {
        Cocher(k, false);
        e->Bouton[k]->show();
        e->Bouton[k]->setEnabled(modifiable);
    }
    for (int k = 1; k <= 12; ++k) e->LBLParam[k]->show();
    e->Bouton[BoutonSauvegarde]->show();
    e->Bouton[BoutonSauvegarde]->setEnabled(modifiable);
    for (int k = 1; k <= 4; ++k) {
        const std::int16_t etape = OrdreEtapes[k];
        // A value outside the stages means that the rank is not used.
        if (etape < Mode::Cantons || etape > Mode::Plaques) continue;
        const int b = BoiteGrille(k, etape);
        Cocher(b, true);
        // One bit per checked box: stage 2 in rank 1 and stage 1 in rank 2 are boxes 2 and 5,
        // which gives 4 + 32 = 36.
        CodeGrille += 1 << b;
    }
    QLabel* fichier = e->LBLParam[3];
    // The temporary file counts as not saved, so the choice of a default has no meaning for it and
    // is hidden along with its label.
    if (FichierParametrage == NomParametrageTemporaire) {
        fichier->setText(Textes[94]);
        fichier->setToolTip(QString());
        ParametrageSauvegarde = false;
        e->Bouton[BoutonDefaut]->hide();
        e->LBLParam[13]->hide();
    } else {
        fichier->setText(Textes[71] + u'\n' + FichierParametrage);
        fichier->setToolTip(FichierParametrage);
        ParametrageSauvegarde = true;
        Cocher(BoutonSauvegarde, true);
        e->Bouton[BoutonDefaut]->show();
        e->LBLParam[13]->show();
        e->Bouton[BoutonDefaut]->setEnabled(modifiable);
        QString lancement;
        // The registry is read first, since the comparison needs the value it fills in. A failed
        // read counts as not being the default.
        ParametrageEstDefaut = LectureValeurRegistre(CleProduit, NomValeur::FichierLancement,
                                                     lancement) == ResultatRegistre::Succes &&
                               lancement == FichierParametrage;
        Cocher(BoutonDefaut, ParametrageEstDefaut);
    }
    if (modifiable) {
        SetVisible(e->BTN[1], true);
        SetVisible(e->BTN[2], true);
        e->LBLParam[2]->setText(Textes[69]);
        MenusPrincipaux(e, false);
    } else {
        SetVisible(e->BTN[1], false);
        SetVisible(e->BTN[2], false);
        e->LBLParam[2]->setText(Textes[70]);
    }
    // The fonts are fitted once the texts are in place, because the size depends on them. A text
    // changed later needs fitting again.
    AjustementPolice(e->LBLParam[2]);
    AjustementPolice(e->LBLParam[3]);
    AjustementPoliceCommune({e->LBLParam[4], e->LBLParam[5], e->LBLParam[6], e->LBLParam[7]});
    AjustementPoliceCommune({e->LBLParam[12], e->LBLParam[13]});
    GrilleActive = true;
}

void ChoixOrdreEtapes(std::int16_t index) {
    EcranPrincipal* e = Ecran();
    if (!e) return;
    // The grid rules depend on GrilleActive, but the link between the two options below works even
    // while the panel is being filled.
    if (index >= 1 && index <= DernierBoutonGrille && GrilleActive) ReglesGrille(index);
    if (index == BoutonSauvegarde) {
        const bool sauvegarde = Coche(BoutonSauvegarde);
        SetVisible(e->Bouton[BoutonDefaut], sauvegarde);
        SetVisible(e->LBLParam[13], sauvegarde);
        // Without saving there is no file to start with, so the default choice is cleared too.
        // Checking the save box again shows it, still unchecked.
        if (!sauvegarde) Cocher(BoutonDefaut, false);
    }
}

void BTN_Click(std::int16_t index) {
    if (index == 1) {
        // Falls to false at the first canton that is not excluded; validation goes ahead with one
        // canton left in play.
        bool tousExclus = true;
        for (int i = 1; i <= NombreCantons; ++i) tousExclus = tousExclus && DonneesPays[i].Trouve;
        if (tousExclus)
            // "Il est indispensable de jouer avec au moins un canton !"
            MsgBox(Textes[121], Icone::Exclamation, Textes[46]);
        else
            ValidationParametrage();
    } else if (index == 2) {
        AnnulationParametrage();
    }
}

void ValidationParametrage() {
    DialogueValide = true;
    std::int32_t code = 0;
    for (int k = 1; k <= 4; ++k) {
        // A rank without a checked box is stored as 0, which the display code reads as unused.
        OrdreEtapes[k] = 0;
        for (int s = 1; s <= 4; ++s)
            if (Coche(BoiteGrille(k, s))) {
                OrdreEtapes[k] = static_cast<std::int16_t>(s);
                code += 1 << BoiteGrille(k, s);
            }
    }
    // Taken before Exclu is overwritten below, after which the two would be equal.
    const bool change = ExclusionsModifiees();
    if (!Coche(BoutonSauvegarde)) {
        // "Les scores que vous allez réaliser avec ce paramétrage..."
        if (MsgBox(Textes[29], Icone::Question, Textes[106], Boutons::OuiNon) != Reponse::Oui)
            return;
        // Resolved against the current folder, the save folder. The write
        // below replaces the old file only once the new one is whole: a
        // failed write keeps it, top tens included.
        FichierParametrage = NomParametrageTemporaire;
        // With the same stages and cantons the best scores are left alone. Otherwise the new
        // exclusions are accepted and the scores erased before the write, since they were made
        // with other settings.
        if (code == CodeGrille && !change) {
            EcritureParametrage(true);
        } else {
            for (int i = 1; i <= NombreCantons; ++i) DonneesPays[i].Exclu = DonneesPays[i].Trouve;
            EffacementMeilleursScores();
            EcritureParametrage(false);
        }
    } else {
        ParametrageParDefaut = Coche(BoutonDefaut);
        // Three cases: a change asks for a file; an unchanged parametrisation that has a file at
        // most records it as the one to start with; an unchanged temporary one asks for a file
        // under its own context.
        if (code != CodeGrille || change) {
            SelectionFichierParametrage(Contexte::Sauvegarde);
        } else if (ParametrageSauvegarde) {
            if (ParametrageParDefaut && !ParametrageEstDefaut)
                EcritureValeurRegistre(CleProduit, NomValeur::FichierLancement, FichierParametrage);
        } else {
            SelectionFichierParametrage(Contexte::SauvegardeInchangee);
        }
    }
    // Set to true at the start. If it was cleared in the meantime, the panel stays open and the
    // mode does not change.
    if (!DialogueValide) return;
    MasquagePanneauParametrage();
    MasquagePanneauParametrage();
    MiseAuRepos();
}

void AnnulationParametrage() {
    // MiseEnPlaceEtape takes no argument, so the mode is set before it. Neither OrdreEtapes nor a
    // file is written here.
    EtapeEnCours = Mode::Repos;
    MiseEnPlaceEtape();
    AffichageBoites();
    DimensionnementCarteAvecColonne();
    RafraichissementCarte();
}

void EntreeModeParametrage(std::int16_t mode) {
    // Set first, because the display reads the mode to decide whether the panel can be edited.
    EtapeEnCours = mode;
    if (EcranPrincipal* e = Ecran()) Aide::FixerContexte(e, ContexteAide::Parametrage);
    MiseEnPlaceEtape();
    AffichageBoites();
    AucuneReponse = true;
    DimensionnementCarteAvecColonne();
    RafraichissementCarte();
}

void DefinitionParametrage() {
    // A refusal to give up the running game leaves the mode as it was.
    if (ConfirmationAbandon()) EntreeModeParametrage(Mode::Definition);
}

void AffichageParametrageCourant() {
    if (ConfirmationAbandon()) EntreeModeParametrage(Mode::Presentation);
}

void UtilisationParametrageDefaut() {
    if (!ConfirmationAbandon()) return;
    // The path is set before loading, as ChargementParametrage is not told which file to read. It
    // is also stored as the file to start with, so the choice lasts beyond this session.
    FichierParametrage = CheminComplet(RepertoireSauvegarde, NomParametrageDefaut);
    EcritureValeurRegistre(CleProduit, NomValeur::FichierLancement, FichierParametrage);
    ChargementParametrage();
    EntreeModeParametrage(Mode::Presentation);
}

void ModeRevision() {
    if (!ConfirmationAbandon()) return;
    // Mode and level are set after the player's agreement and before MiseEnPlaceEtape, so a
    // refusal changes nothing.
    EtapeEnCours = Mode::Revision;
    Niveau = NiveauJeu::Facile;
    MiseEnPlaceEtape();
    AucuneReponse = true;
    MasquagePanneauJeu();
    // Revision alone gives the map the whole width of the screen.
    CartePleineLargeur = true;
    DimensionnementCarte();
    RafraichissementCarte();
    AffichageBoites();
    // "En cliquant sur le territoire d'un pays, vous ferez..."
    MsgBox(Textes[138], Icone::Information, Textes[17]);
}
