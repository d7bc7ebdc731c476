/*
 * Turns a click on a canton into an answer and keeps the score, the error count and the remaining
 * count in step. TraitementClicRegion sorts clicks by mode; in a stage they lead to BonneReponse
 * or MauvaiseReponse, judged against PaysCherche. Both work on global state and end in a new
 * question, the next stage or a lost game. Errors on one question cost 1, 4, 16 and so on up to
 * 65536, and passing it charges whatever is left of that series.
 */
#include "engine/Reponses.h"

#include "engine/Affichage.h"
#include "engine/Classement.h"
#include "engine/Communs.h"
#include "engine/Defilement.h"
#include "engine/EcranPrincipal.h"
#include "engine/Partie.h"
#include "engine/Textes.h"
#include "engine/title/Titre.h"
#include "platform/Boites.h"
#include "platform/Controles.h"
#include "windows/Pompe.h"

#include <cmath>
#include <cstdlib>
#include <limits>

using namespace Plateforme;

namespace {

bool EnEtape() {
    return EtapeEnCours >= Mode::Cantons && EtapeEnCours <= Mode::Plaques;
}

void BoutonPasseVisible(bool visible) {
    EcranPrincipal* e = FenetrePrincipale(EtatEcran::Charge);
    if (!e) return;
    SetVisible(e->BoutonPasse, visible);
}

void BoutonGrugeVisible(bool visible) {
    EcranPrincipal* e = FenetrePrincipale(EtatEcran::Charge);
    if (!e) return;
    SetVisible(e->BoutonGruge, visible);
}

// A marker click carries no map position: the target goes on the marker's
// centre.
void PositionMarqueur(std::int16_t r, std::int16_t& x, std::int16_t& y) {
    EcranPrincipal* e = FenetrePrincipale(EtatEcran::Charge);
    if (!e) return;
    x = static_cast<std::int16_t>(DonneesPays[r].CapitaleX + Width(e->RondVille) / 2);
    y = static_cast<std::int16_t>(DonneesPays[r].CapitaleY + Height(e->RondVille) / 2);
}

void FicheRegion(std::int16_t r) {
    JouerSon(SonFiche);
    RegionFiche = r;
}

void ClicRevision(std::int16_t r, std::int16_t x, std::int16_t y) {
    FicheRegion(r);
    // The pair 0, 0 stands for a click without a map position.
    if (x == 0 && y == 0) PositionMarqueur(r, x, y);
    AffichageRond(r, true, x, y);
    AffichageFiche();
    AffichageRond(r, false, 0, 0);
}

void ClicEtape(std::int16_t r) {
    ActionSpecifique(r);
    const DescriptionPays& p = DonneesPays[r];
    if (!p.Trouve) {
        if (r == PaysCherche)
            BonneReponse();
        else
            MauvaiseReponse();
        return;
    }
    // A canton already found opens its card in learning mode. Otherwise it counts as an error from
    // the difficult level up, unless it is excluded, and is ignored below that.
    if (Apprentissage) {
        FicheRegion(r);
        AffichageFiche();
    } else if (Niveau >= NiveauJeu::Difficile && !p.Exclu)
        MauvaiseReponse();
}

void ChiffresScore(const QString& s, bool negatif) {
    EcranPrincipal* e = FenetrePrincipale(EtatEcran::Charge);
    if (!e) return;
    // Digit[1] holds the units: for "001234" it gets "4" and Digit[6] gets "0". The sign has its
    // own box, Digit[0].
    for (int i = 1; i <= 6; ++i) e->Digit[i]->setText(s.mid(s.size() - i, 1));
    e->Digit[0]->setText(negatif ? QStringLiteral("-") : QString());
}

std::int32_t En32(double v) {
    constexpr double bas = std::numeric_limits<std::int32_t>::min();
    constexpr double haut = std::numeric_limits<std::int32_t>::max();
    // Clamped before the cast, since converting a double outside the range of the integer is
    // undefined in C++.
    return static_cast<std::int32_t>(std::clamp(std::nearbyint(v), bas, haut));
}

} // namespace

void TraitementClicRegion(std::int16_t canton, std::int16_t x, std::int16_t y) {
    const std::int16_t r = IndiceRegionSpecifique(canton);
    if (r < 1 || r > NombreCantons) return;
    if (EtapeEnCours != Mode::Definition && EtapeEnCours != Mode::Revision) AucuneReponse = false;
    switch (EtapeEnCours) {
    case Mode::Definition:
        // While a parametrisation is defined, Trouve serves as the switch of the chosen canton and
        // has nothing to do with answers.
        DonneesPays[r].Trouve = !DonneesPays[r].Trouve;
        AffichageRond(r, false, 0, 0);
        break;
    case Mode::Presentation:
        break;
    case Mode::Revision:
        ClicRevision(r, x, y);
        break;
    default:
        if (EnEtape()) ClicEtape(r);
        break;
    }
}

void BonneReponse() {
    const std::int16_t c = PaysCherche;
    if (c < 1 || c > NombreCantons) return;
    DescriptionPays& p = DonneesPays[c];
    if (Niveau == NiveauJeu::Facile) {
        BoutonPasseVisible(false);
        // At the easy level a canton found with help is not marked, so it can be drawn again.
        if (!AssistanceUtilisee) p.Trouve = true;
    } else {
        p.Trouve = true;
    }
    AffichageRegion(c);
    if (!AssistanceUtilisee) {
        AffichageRond(c, false, 0, 0);
        --RestantATrouver;
        p.TrouveEtape[EtapeEnCours] = true;
        AffichageRestants(RestantATrouver);
        if (RestantATrouver == 0) {
            // EtapeSuivante sets up the next board and its question, or ends the game, so nothing
            // below may run after it.
            EtapeSuivante();
            return;
        }
        JouerSon(SonBonneReponse);
        // The advice on the cards appears after the first canton found in a stage, in learning
        // mode, and once per game.
        if (RestantATrouver == NombrePaysEnJeu - 1 && Apprentissage && !ConseilFicheVu) {
            // "En cliquant sur le territoire d'un canton déjà..."
            MsgBox(Textes[137], Icone::Information, Textes[17]);
            ConseilFicheVu = true;
        }
        TirageQuestion();
        NombreErreurs = 0;
        BoutonGrugeVisible(false);
        return;
    }
    AssistanceUtilisee = false;
    AffichageRond(c, false, 0, 0);
    // This test also changes Score: it charges the errors not yet made on this question, and the
    // game is lost if nothing remains.
    if (PenalitesRestantes() > 0) {
        JouerSon(SonBonneReponse);
        TirageQuestion();
        NombreErreurs = 0;
        BoutonGrugeVisible(false);
    } else {
        FinPartiePerdue();
    }
}

void MauvaiseReponse() {
    // Charged with the count before it goes up, so the first error costs 4^0 = 1 and the ninth 4^8
    // = 65536, or 87381 for all nine.
    Score = Penalite(Score, NombreErreurs);
    if (Score <= 0) {
        FinPartiePerdue();
        return;
    }
    AffichageScoreCourant();
    ++NombreErreurs;
    if (NombreErreurs <= 8) {
        JouerSon(SonErreur);
        if (NombreErreurs == 1 && Niveau == NiveauJeu::Facile && !Apprentissage)
            BoutonPasseVisible(true);
        if (NombreErreurs == 3 && Apprentissage) BoutonGrugeVisible(true);
    }
    // The ninth error gives up the question without counting the canton as found, so it stays in
    // the draw.
    if (NombreErreurs == 9) {
        JouerSon(SonPerdu);
        if (!AssistanceUtilisee) {
            // "On essaye voir autre chose pour redémarrer sur de..."
            MsgBox(Textes[38], Icone::Exclamation, Textes[37]);
        } else {
            // "A quoi ça sert de vous aider ? La bonne réponse..."
            MsgBox(Textes[36], Icone::Exclamation, Textes[37]);
            AssistanceUtilisee = false;
            AffichageRond(PaysCherche, false, 0, 0);
        }
        NombreErreurs = 0;
        TirageQuestion();
        BoutonGrugeVisible(false);
        BoutonPasseVisible(false);
    }
}

std::int32_t Penalite(std::int32_t score, std::int16_t k) {
    const double p = std::pow(4.0, k);
    if (PaysCherche >= 1 && PaysCherche <= NombreCantons && EtapeEnCours >= 0 &&
        EtapeEnCours <= Mode::Plaques) {
        // Losses are kept per stage, with their total at index 0. They are recorded even for an
        // unranked game, whose score does not move.
        auto& pertes = DonneesPays[PaysCherche].Pertes;
        pertes[EtapeEnCours] = En32(pertes[EtapeEnCours] + p);
        pertes[0] = En32(pertes[0] + p);
    }
    if (PartieHorsClassement) return score;
    return En32(score - p);
}

std::int32_t PenalitesRestantes() {
    // After two errors, 1 + 4 is already paid and ranks 2 to 8 add 87376, which makes the same
    // 87381. With no error nothing is charged.
    if (NombreErreurs != 0)
        for (std::int16_t k = NombreErreurs; k <= 8; ++k) Score = Penalite(Score, k);
    AffichageScoreCourant();
    return Score;
}

void PassageQuestion() {
    // Unlike PenalitesRestantes, this also charges when no error was made: the full 87381.
    for (std::int16_t k = NombreErreurs; k <= 8; ++k) Score = Penalite(Score, k);
    if (Score > 0) {
        AffichageScoreCourant();
        JouerSon(SonPerdu);
        NombreErreurs = 0;
        TirageQuestion();
        BoutonPasseVisible(false);
    } else {
        FinPartiePerdue();
    }
}

void Assistance() {
    if (PaysCherche < 1 || PaysCherche > NombreCantons) return;
    CentrageRegion(PaysCherche);
    // Set before the marker is redrawn, and read by BonneReponse to treat the answer as a helped
    // one.
    AssistanceUtilisee = true;
    AffichageRond(PaysCherche, false, 0, 0);
}

void FinPartiePerdue() {
    // Must come before FinDePartie, which ranks Score and then resets the counters this
    // calculation needs.
    ScoreProgression();
    AffichageScoreCourant();
    JouerSon(SonPerdu);
    // "On arrête là ... ; la partie est terminée"
    MsgBox(Textes[34], Icone::Critique, Textes[35]);
    FinDePartie();
}

void ScoreProgression() {
    CoefficientsEtapes();
    // Starts from minus ScoreMaximal and adds the progress made: finished stages count in full,
    // the current one by cantons found, later ones not at all. With 20 cantons in play, 5 left and
    // a coefficient of 2, the current stage adds 30 times ValeurPoint.
    std::int32_t score = -ScoreMaximal;
    for (int p = 1; p <= 4; ++p) {
        const std::int16_t etape = OrdreEtapes[p];
        if (etape < 1 || etape > Mode::Plaques) break;
        if (etape == EtapeEnCours) {
            const auto trouves =
                static_cast<std::int16_t>((NombrePaysEnJeu - RestantATrouver) * CoefEtape[etape]);
            score += trouves * ValeurPoint;
            break;
        }
        const auto faits = static_cast<std::int16_t>(CoefEtape[etape] * NombrePaysEnJeu);
        score += faits * ValeurPoint;
    }
    Score = score;
}

void AffichageScoreCourant() {
    // Widened to 64 bits first, as the lowest 32-bit value has no positive counterpart in 32 bits.
    const long long valeur = std::llabs(static_cast<long long>(Score));
    ChiffresScore(QStringLiteral("%1").arg(valeur, 6, 10, QChar(u'0')), Score < 0);
}
