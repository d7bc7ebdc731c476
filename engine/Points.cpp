/*
 * Loads the region map from the points file and uses it to turn a map click into a canton.
 * SegmentsPoints holds the horizontal runs of all rows end to end, and IndexLignes gives the first
 * run of each row, so ChargementPoints must succeed before lookups mean anything. ClicCarte
 * converts the cursor position, looks up the canton, filters the click and passes it on to
 * TraitementClicRegion.
 */
#include "engine/Points.h"

#include "engine/Communs.h"
#include "engine/EcranPrincipal.h"
#include "engine/Reponses.h"
#include "engine/Textes.h"
#include "engine/title/Titre.h"
#include "platform/Boites.h"
#include "platform/Ecran.h"
#include "platform/Fichiers.h"
#include "storage/Registre.h"

namespace {

// Always returns false, so the loader can report a malformed file and give up in one statement.
bool FormatInterpretable() {
    // "Le fichier sélectionné n'est pas interprétable !"
    Plateforme::MsgBox(Textes[27], Plateforme::Icone::Critique, FichierPoints);
    return false;
}

} // namespace

bool ChargementPoints() {
    FichierPoints = CheminComplet(CheminApplication, QStringLiteral("VORLIA.pts"));
    // Anything but a regular file under that name reads as malformed.
    if (!Plateforme::Existe(FichierPoints)) {
        // "Le fichier PTS est absent du répertoire de..."
        Plateforme::MsgBox(Textes[132], Plateforme::Icone::Information, Textes[46]);
        return false;
    }
    // The header, every run and every separator the tables can hold.
    constexpr qint64 TailleMaximale = 4 * (1 + MaxSegmentsPoints + MaxIndexLignes);
    Plateforme::FichierEnregistrements f(
        FichierPoints, 4, Plateforme::FichierEnregistrements::Mode::Lecture, TailleMaximale);
    if (!f.Ouvert()) return FormatInterpretable();
    bool groupeOuvert = false;
    int k = 0;
    int j = -1;
    // Rows the file never reaches keep 0 as their end, so CantonSousPoint finds no run for them.
    IndexLignes.fill(0);
    const int n = f.NombreEnregistrements();
    if (n == 0) return FormatInterpretable();
    for (int r = 1; r <= n; ++r) {
        auto lecteur = f.Lire(r);
        if (!lecteur) return FormatInterpretable();
        SegmentPoints s;
        s.Groupe = lecteur->Octet();
        s.Abscisse = lecteur->Entier();
        s.NumeroPays = lecteur->Octet();
        if (s.Groupe == 0 && !groupeOuvert) {
            groupeOuvert = true;
            j = -1;
            k = 0;
        } else if (!(s.Groupe == 255 || s.Groupe == 0) || !groupeOuvert) {
            // A file that does not fit the tables reads as malformed.
            return FormatInterpretable();
        }
        // The first record is a header with fixed values and is not stored.
        if (r == 1) {
            if (s.Abscisse != 0 || s.NumeroPays != 4) return FormatInterpretable();
            continue;
        }
        // An all-zero position and canton marks the start of a row, whose first run will be the
        // next one stored. A separator, two runs and a separator give IndexLignes[0] = 0 and
        // IndexLignes[1] = 2.
        if (s.Abscisse == 0 && s.NumeroPays == 0) {
            if (++j >= MaxIndexLignes) return FormatInterpretable();
            IndexLignes[j] = static_cast<std::int16_t>(k);
        } else {
            if (k >= MaxSegmentsPoints) return FormatInterpretable();
            SegmentsPoints[k++] = s;
        }
    }
    f.Fermer();
    return true;
}

std::int16_t CantonSousPoint(std::int16_t x, std::int16_t y) {
    // The table can look up rows 0 to 456; the last entry only ends row 456.
    if (y < 0 || y + 1 >= MaxIndexLignes) return 0;
    // The last run starting strictly left of x wins, which needs the runs of a row in ascending
    // order. With runs at 10 for canton 3 and at 40 for 0, x = 25 gives 3 and x = 10 gives 0.
    std::int16_t canton = 0;
    for (int r = IndexLignes[y]; r < IndexLignes[y + 1]; ++r) {
        if (r < 0 || r >= MaxSegmentsPoints) break;
        if (SegmentsPoints[r].Abscisse >= x) break;
        canton = SegmentsPoints[r].NumeroPays;
    }
    return canton;
}

void ClicCarte() {
    if (EtapeEnCours == Mode::Repos) return;
    EcranPrincipal* ecran = FenetrePrincipale();
    if (!ecran) return;
    const Plateforme::Rectangle r = Plateforme::RectangleFenetre(ecran->Carte);
    const QPoint curseur = Plateforme::PositionCurseur();
    // Screen position to map position: a cursor at 300, a map edge at 100 and a scroll of 50 give
    // 250.
    std::int16_t x = static_cast<std::int16_t>(curseur.x() - r.Left + ecran->BarreH->value());
    std::int16_t y = static_cast<std::int16_t>(curseur.y() - r.Top + ecran->BarreV->value());
    std::int16_t canton = CantonSousPoint(x, y);
    // The title hook is told of the click even when it hit no canton.
    ActionSpecifique(canton);
    if (canton < 1 || canton > NombreCantons) return;
    if (!ClicFiltre(canton)) TraitementClicRegion(canton, x, y);
}

bool ClicFiltre(std::int16_t canton) {
    if (canton < 1 || canton > NombreCantons) return true;
    // The other cases go through because ClicEtape still acts on a found canton: it opens the
    // sheet in learning mode and counts a mistake at the harder levels.
    const bool filtre =
        (Niveau == NiveauJeu::Facile && EtapeEnCours != Mode::Revision && !Apprentissage) ||
        Niveau == NiveauJeu::Moyen;
    return filtre && DonneesPays[canton].Trouve;
}

void RectangleCarte() {
    EcranPrincipal* ecran = FenetrePrincipale();
    if (!ecran) return;
    const Plateforme::Rectangle r = Plateforme::RectangleFenetre(ecran->Carte);
    ZoneTravail = {r.Left, r.Top, r.Right, r.Bottom};
}
