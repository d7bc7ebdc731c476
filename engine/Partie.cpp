/*
 * Drives a game from launch to end through the global EtapeEnCours: a start, a passage or an end
 * sets that mode first, then calls MiseEnPlaceEtape, which rebuilds the markers, flags and
 * counters from DonneesPays. The redraw, the side boxes and the draw of a question come after it,
 * because they rely on RestantATrouver and on the Trouve flags it has just filled. The functions
 * named "Specifique" are title hooks, called after the common work of their step. Most helpers
 * fetch the main window afresh and do nothing when it is not loaded.
 */
#include "engine/Partie.h"

#include "engine/Affichage.h"
#include "engine/Classement.h"
#include "engine/Communs.h"
#include "engine/ContextesAide.h"
#include "engine/Defilement.h"
#include "engine/EcranPrincipal.h"
#include "engine/PanneauParametrage.h"
#include "engine/Reponses.h"
#include "engine/Textes.h"
#include "engine/title/Titre.h"
#include "platform/Aide.h"
#include "platform/Boites.h"
#include "platform/Controles.h"
#include "platform/Horloge.h"
#include "windows/NouvellePartie.h"

#include <algorithm>
#include <cmath>

using namespace Plateforme;

namespace {

// The vertical position just under a control, with a gap of 5: a control at 40 that is 20 high
// gives 65.
int Dessous(const QWidget* c) {
    return Top(c) + Height(c) + 5;
}

// The font is copied and put back with a new size, so that family and weight stay as they were.
void TaillePolice(QWidget* c, int points) {
    QFont f = c->font();
    f.setPointSize(points);
    c->setFont(f);
}

// Reads Exclu and not Trouve, as the Trouve flags are only set later, by MiseEnPlaceEtape.
bool AucunCantonEnJeu() {
    for (int i = 1; i <= NombreCantons; ++i)
        if (!DonneesPays[i].Exclu) return false;
    return true;
}

// The r-th canton still to find, counting upwards; 0 when there is none.
std::int16_t CantonNonTrouve(int r) {
    // The && lowers r only on cantons still to find. With 2, 5 and 9 left, r = 2 falls to 1 at
    // canton 2 and to 0 at canton 5, which is returned. Excluded cantons are passed over because
    // MiseEnPlaceEtape marks them as found.
    for (std::int16_t i = 1; i <= NombreCantons; ++i)
        if (!DonneesPays[i].Trouve && --r == 0) return i;
    return 0;
}

void ContexteAideNouvellePartie() {
    EcranPrincipal* e = FenetrePrincipale(EtatEcran::Charge);
    if (!e) return;
    Aide::FixerContexte(e, ContexteAide::Jeu);
}

void DebutMiseEnPlace() {
    EcranPrincipal* e = FenetrePrincipale(EtatEcran::Charge);
    if (!e) return;
    // Both scroll bars return to the origin before PlacementCanton reads the position of the map
    // picture.
    e->BarreH->setValue(0);
    e->BarreV->setValue(0);
    SetVisible(e->DrapeauPays[0], false);
    // Every mode but idle shows or asks about outlines, flags and named
    // pictures, some before its board is drawn.
    if (EtapeEnCours != Mode::Repos) e->ChargementImages();
}

// Lays out the question area for the mode, before any question is drawn. Modes without a case keep
// the layout they find, which PreparationEtapeSpecifique may then change.
void QuestionParMode() {
    EcranPrincipal* e = FenetrePrincipale(EtatEcran::Charge);
    if (!e) return;
    QLabel* texte = e->TexteAChercher;
    QWidget* boite = e->ElémentRecherché;
    QWidget* image = e->ImageRecherchée;
    switch (EtapeEnCours) {
    case Mode::Cantons:
        SetVisible(texte, true);
        if (Niveau == NiveauJeu::Moyen) {
            // The order matters: the box is placed under the header first, since the text takes
            // its own position from the box. At the other levels the text goes straight under the
            // header.
            SetTop(boite, Dessous(e->QueFaire));
            SetLeft(boite, Left(e->QueFaire));
            SetLeft(texte, Left(boite));
            SetTop(texte, Dessous(boite));
        } else {
            SetLeft(texte, Left(boite));
            SetTop(texte, Dessous(e->QueFaire));
        }
        TaillePolice(texte, 10);
        SetVisible(image, Niveau == NiveauJeu::Moyen);
        SetVisible(boite, Niveau == NiveauJeu::Moyen);
        break;
    case Mode::Capitales:
        QuestionEnTexte(e);
        break;
    case Mode::Drapeaux:
        SetTop(boite, Dessous(e->QueFaire));
        SetLeft(boite, Left(e->QueFaire));
        e->ImageRecherchée->SetPicture(e->drapeau[1]->Picture());
        SetVisible(image, true);
        SetVisible(boite, true);
        SetVisible(texte, true);
        // The text of the previous stage lies beneath the picture box, as a
        // label lies beneath a picture box.
        ZOrder(boite);
        break;
    case Mode::Definition:
    case Mode::Presentation:
        SetVisible(image, false);
        SetVisible(boite, false);
        SetVisible(texte, false);
        break;
    default:
        break;
    }
}

void InfobulleRond(std::int16_t i) {
    EcranPrincipal* e = FenetrePrincipale(EtatEcran::Charge);
    if (!e) return;
    // The capital is shown on hover in revision only, as it would give away the answer in the
    // capitals stage; an empty string removes the tooltip.
    e->rond[i]->setToolTip(EtapeEnCours == Mode::Revision ? DonneesPays[i].Capitale : QString());
}

void PlacementCanton(std::int16_t i) {
    EcranPrincipal* e = FenetrePrincipale(EtatEcran::Charge);
    if (!e) return;
    const DescriptionPays& p = DonneesPays[i];
    // ImageX and ImageY are offsets from the corner of the map picture, so both pictures of a
    // canton must be placed again from its current position.
    const int left = Left(e->ImageRégion[0]) + p.ImageX;
    const int top = Top(e->ImageRégion[0]) + p.ImageY;
    Move(e->Pays[i], left, top);
    Move(e->inv[i], left, top);
}

void MasquageBoutonsJeu() {
    EcranPrincipal* e = FenetrePrincipale(EtatEcran::Charge);
    if (!e) return;
    SetVisible(e->BoutonGruge, false);
    SetVisible(e->BoutonPasse, false);
}

void AffichageQuestion(std::int16_t k) {
    EcranPrincipal* e = FenetrePrincipale(EtatEcran::Charge);
    if (!e) return;
    const DescriptionPays& p = DonneesPays[k];
    switch (EtapeEnCours) {
    case Mode::Cantons:
        e->TexteAChercher->setText(p.Nom);
        if (Niveau == NiveauJeu::Moyen) {
            const Image* contour = e->inv[k];
            // An outline that would not fit in the box with 2 to spare, in either direction, gives
            // way to its miniature when there is one.
            if ((Width(contour) > LargeurImageRecherchee - 2 ||
                 Height(contour) > HauteurImageRecherchee - 2) &&
                e->miniature[k])
                contour = e->miniature[k];
            Image* q = e->ImageRecherchée;
            // Centres the outline in the box. In the default rounding mode halves go to the even
            // number: a difference of 5 gives 2.5, then 2, and one of 7 gives 3.5, then 4.
            SetTop(q, static_cast<int>(
                          std::nearbyint((HauteurImageRecherchee - Height(contour)) / 2.0)));
            SetHeight(q, Height(contour));
            SetLeft(q, static_cast<int>(
                           std::nearbyint((LargeurImageRecherchee - Width(contour)) / 2.0)));
            SetWidth(q, Width(contour));
            q->SetPicture(contour->Picture());
        }
        break;
    case Mode::Capitales:
        e->TexteAChercher->setText(p.Capitale);
        break;
    case Mode::Drapeaux:
        AffichageDrapeau(k);
        break;
    default:
        break;
    }
}

void BoitesParMode() {
    EcranPrincipal* e = FenetrePrincipale(EtatEcran::Charge);
    if (!e) return;
    // Relies on the stages being numbered in a row from Cantons to Plaques.
    const bool etape = EtapeEnCours >= Mode::Cantons && EtapeEnCours <= Mode::Plaques;
    if (EtapeEnCours == Mode::Definition || EtapeEnCours == Mode::Presentation)
        AffichagePanneauParametrage();
    else
        MasquagePanneauParametrage();
    SetVisible(e->QueFaire, etape);
    SetVisible(e->BoîteRestants, etape);
    for (int i = 1; i <= 3; ++i) SetVisible(e->Reste[i], etape);
    // Learning mode hides the score and its digits but keeps the remaining count.
    const bool score = etape && !Apprentissage;
    SetVisible(e->BoîteScore, score);
    for (QLineEdit* d : e->Digit) {
        SetVisible(d, score);
        if (score) ZOrder(d);
    }

    switch (EtapeEnCours) {
    case Mode::Cantons:
        if (Niveau == NiveauJeu::Expert)
            SetVisible(e->TexteAChercher, true);
        else
            MontrerQuestion(e, true, Niveau == NiveauJeu::Moyen);
        break;
    case Mode::Capitales:
        MontrerQuestion(e, true, false);
        break;
    case Mode::Drapeaux:
        MontrerQuestion(e, false, true);
        break;
    case Mode::Definition:
    case Mode::Presentation:
    case Mode::Revision:
        MontrerQuestion(e, false, false);
        break;
    default:
        break;
    }
}

void ChiffresRestants(const QString& s) {
    EcranPrincipal* e = FenetrePrincipale(EtatEcran::Charge);
    if (!e) return;
    // Reste[1] is the units box: for "012", i = 1 takes the character at 2, "2", and i = 3 the one
    // at 0, "0".
    for (int i = 1; i <= 3; ++i) e->Reste[i]->setText(s.mid(3 - i, 1));
}

} // namespace

void TexteSousLEnTete(EcranPrincipal* e) {
    SetTop(e->TexteAChercher, Dessous(e->QueFaire));
}

void QuestionEnTexte(EcranPrincipal* e) {
    QLabel* texte = e->TexteAChercher;
    SetLeft(texte, Left(e->ElémentRecherché));
    TexteSousLEnTete(e);
    SetVisible(texte, true);
    TaillePolice(texte, 10);
    SetVisible(e->ImageRecherchée, false);
    SetVisible(e->ElémentRecherché, false);
}

void MontrerQuestion(EcranPrincipal* e, bool texte, bool image) {
    SetVisible(e->TexteAChercher, texte);
    SetVisible(e->ImageRecherchée, image);
    SetVisible(e->ElémentRecherché, image);
}

// The first half replaces the message and the second is added to it. A stage outside the range
// contributes nothing, so a next stage of 0 leaves the introduction alone. From stage 1 to stage 3
// the result is Textes[21] followed by Textes[26].
void TexteChangementEtape(QString& message, std::int16_t etape, std::int16_t suivante,
                          std::int16_t derniere) {
    // Stages 1 to 4: "Après les cantons nous allons passer ", ... and
    // "aux cantons....", ...
    static constexpr int Introductions[] = {0, 21, 22, 23, 163};
    static constexpr int Cibles[] = {0, 24, 25, 26, 165};
    // The cap keeps the index within both tables, whatever limit the caller gives.
    const int fin = std::min<int>(derniere, Mode::Plaques);
    if (etape >= Mode::Cantons && etape <= fin) message = Textes[Introductions[etape]];
    if (suivante >= Mode::Cantons && suivante <= fin) message += Textes[Cibles[suivante]];
}

void LancementNouvellePartie() {
    // A refusal leaves the running game untouched, so this test must stay ahead of every change of
    // state.
    if (!ConfirmationAbandon()) return;
    ContexteAideNouvellePartie();
    if (AucunCantonEnJeu()) {
        // A parameter file may leave every canton out: no question could be
        // asked, so no game starts.
        // "Il est indispensable de jouer avec au moins un canton !"
        MsgBox(Textes[121], Icone::Exclamation, Textes[46]);
        EtapeEnCours = Mode::Repos;
    } else {
        PrevoirImagesDuJeu();
        AffichageNouvellePartie();
    }
    MiseEnPlaceEtape();
    // Losses and found flags last for the whole game, so they are cleared here and not in
    // MiseEnPlaceEtape, which runs at each stage and resets the flag of that stage alone.
    for (int i = 1; i <= NombreCantons; ++i) {
        DonneesPays[i].Pertes.fill(0);
        DonneesPays[i].TrouveEtape.fill(false);
    }
    AucuneReponse = true;
    ConseilFicheVu = false;
    DimensionnementCarteAvecColonne();
    // Still idle means that no game began: the board has been reset, but Score keeps its former
    // value and no question is drawn.
    if (EtapeEnCours == Mode::Repos) {
        MasquagePanneauJeu();
        MasquageReperes();
        return;
    }
    RafraichissementCarte();
    Score = ScoreMaximal;
    AffichageBoites();
    AffichageCompteursEtQuestion();
}

// EtapeEnCours must already hold the new mode. Score is left alone, so it carries over from one
// stage to the next.
void MiseEnPlaceEtape() {
    DebutMiseEnPlace();
    RestantATrouver = 0;
    NombrePaysEnJeu = 0;
    QuestionParMode();
    PreparationEtapeSpecifique();
    AssistanceUtilisee = false;
    for (std::int16_t i = 1; i <= NombreCantons; ++i) {
        DescriptionPays& p = DonneesPays[i];
        InfobulleRond(i);
        if (p.Exclu) {
            // Counting an excluded canton as found keeps it out of the draw, while both counters
            // ignore it.
            p.Trouve = true;
        } else {
            p.Trouve = false;
            ++RestantATrouver;
            ++NombrePaysEnJeu;
        }
        AffichageRond(i, false, 0, 0);
        PlacementCanton(i);
        // Modes above Plaques are no stages and must not serve as an index here.
        if (EtapeEnCours >= 0 && EtapeEnCours <= Mode::Plaques) p.TrouveEtape[EtapeEnCours] = false;
    }
    NombreErreurs = 0;
    PartieAchevee = false;
    MasquageBoutonsJeu();
    // Cantons start at 1, so 0 lets the first draw of a stage fall on any canton in play.
    PaysCherche = 0;
    AfficherBoutonStats = false;
}

void AffichageCompteursEtQuestion() {
    AffichageScoreCourant();
    AffichageRestants(RestantATrouver);
    TirageQuestion();
}

void TirageQuestion() {
    const int n = RestantATrouver;
    if (n < 1) {
        LibelleCibleSpecifique();
        return;
    }
    // With 5 cantons left and Rnd() at 0.5, floor(3.5) gives rank 3. The clamp covers a value of
    // 1, which would give rank 6.
    int r = static_cast<int>(std::floor(n * Rnd() + 1));
    r = std::clamp(r, 1, n);
    std::int16_t k = CantonNonTrouve(r);
    // Avoids asking the same canton twice running, by taking the rank below, or rank 2 when the
    // first was drawn. With 2, 5 and 9 left and 5 just asked, rank 2 becomes 1 and canton 2 is
    // asked. Rank 2 exists because at least two cantons remain; a last canton may be repeated.
    if (k == PaysCherche && RestantATrouver >= 2) {
        r = r > 1 ? r - 1 : 2;
        k = CantonNonTrouve(r);
    }
    if (k != 0) {
        PaysCherche = k;
        AffichageQuestion(k);
    }
    LibelleCibleSpecifique();
}

void EtapeSuivante() {
    int j = 0;
    for (int p = 1; p <= 4; ++p)
        if (OrdreEtapes[p] == EtapeEnCours) j = p;
    // The game ends after the fourth place or at a place holding 0. With the order 2, 1, 3, 0,
    // stage 1 is at place 2 and leads to 3, and stage 3 leads to 0.
    const std::int16_t suivante = j == 4 ? 0 : OrdreEtapes[j + 1];

    QString message;
    // The common texts stop at Drapeaux; the message then goes to the title hook with the next
    // stage.
    TexteChangementEtape(message, EtapeEnCours, suivante, Mode::Drapeaux);
    MessageEtapeSuivante(message, suivante);

    if (suivante != 0) {
        JouerSon(SonGagne);
        // "Après les cantons nous allons passer aux chefs-lieux", and the like
        MsgBox(message, Icone::Information, Textes[20]);
        // The mode changes only once the message is closed, so the finished stage stays current
        // while it is read.
        EtapeEnCours = suivante;
        MiseEnPlaceEtape();
        RafraichissementCarte();
        AffichageCompteursEtQuestion();
        return;
    }
    FinDePartie();
}

void MiseAuRepos() {
    EtapeEnCours = Mode::Repos;
    MiseEnPlaceEtape();
    AucuneReponse = true;
    MasquageReperes();
    MasquagePanneauJeu();
}

void FinDePartie() {
    EtapeEnCours = Mode::Repos;
    // The ranking comes before MiseEnPlaceEtape, which wipes the counters of the game.
    ClassementScore();
    MiseEnPlaceEtape();
    AucuneReponse = true;
    MasquageReperes();
    MasquagePanneauJeu();
    // Set last, because MiseEnPlaceEtape puts it back to false.
    PartieAchevee = true;
}

void AffichageBoites() {
    BoitesParMode();
    VisibiliteCibleSpecifique();
}

void AffichageRestants(std::int16_t n) {
    // Padding to three digits gives each box its character: 7 becomes "007".
    ChiffresRestants(QStringLiteral("%1").arg(n, 3, 10, QChar(u'0')));
}

std::int32_t CouleurEtape(std::int16_t etape) {
    // All four places are searched, so a 0 in the middle of the order does not hide a later stage.
    for (int p = 1; p <= 4; ++p)
        if (OrdreEtapes[p] == etape) return 0xFF;
    return static_cast<std::int32_t>(0x80000000u);
}
