// Saved games: 128-byte records (version, language, parameter file, maybe
// its order and top tens, the stage, the player, the level, learning mode,
// the score, the 26 cantons found, losses and stages per canton, the time
// played). A refused file leaves the game in memory as it was and stays on
// disk byte for byte, with the format's message only for another version;
// an accepted one gives a game that can go on (a stage, a level, a score
// within its range, as many cantons left as not found), and written again
// it reads back the same.

#include "engine/Communs.h"
#include "engine/Textes.h"
#include "engine/title/Titre.h"
#include "fuzz/Banc.h"
#include "platform/Fichiers.h"
#include "storage/Parametrage.h"
#include "storage/Parties.h"

namespace {

QString Etat() {
    QString s = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                    .arg(FichierParametrage)
                    .arg(EtapeEnCours)
                    .arg(Niveau)
                    .arg(RestantATrouver)
                    .arg(Joueur)
                    .arg(Score)
                    .arg(DureePartie)
                    .arg(Apprentissage)
                    .arg(AucuneReponse);
    for (int p = 1; p <= 4; ++p) s += QStringLiteral(",%1").arg(OrdreEtapes[p]);
    for (int l = 1; l <= 4; ++l) {
        s += QStringLiteral(";%1:").arg(NombreScores[l]);
        for (int i = 1; i <= 10; ++i)
            s += QStringLiteral("%1/%2/%3 ")
                     .arg(MeilleursScores[l][i].Nom)
                     .arg(MeilleursScores[l][i].Score)
                     .arg(MeilleursScores[l][i].Duree);
    }
    for (int i = 1; i <= NombreCantons; ++i) {
        const DescriptionPays& p = DonneesPays[i];
        s += QStringLiteral("#%1%2").arg(p.Trouve).arg(p.Exclu);
        for (int k = 0; k <= 4; ++k)
            s += QStringLiteral(",%1/%2").arg(p.Pertes[k]).arg(p.TrouveEtape[k]);
    }
    return s;
}

// An idle program after a game, with tables of its own.
void EtatDeDepart(const QString& dossier) {
    FichierParametrage = dossier + QStringLiteral("/jeu.SCS");
    OrdreEtapes = {0, 2, 1, 4, 3};
    EffacementMeilleursScores();
    NombreScores[2] = 1;
    MeilleursScores[2][1] = {QStringLiteral("Léa"), 777, 77};
    EtapeEnCours = Mode::Repos;
    Joueur = QStringLiteral("Avant");
    Niveau = NiveauJeu::Moyen;
    Apprentissage = false;
    PartieHorsClassement = false;
    Score = 4321;
    DureePartie = 12;
    RestantATrouver = 0;
    AucuneReponse = true;
    PartieAchevee = true;
    for (int i = 1; i <= NombreCantons; ++i) {
        DescriptionPays& p = DonneesPays[i];
        p.Exclu = i == 7;
        p.Trouve = i % 3 == 0;
        for (int k = 0; k <= 4; ++k) {
            p.Pertes[k] = i + k;
            p.TrouveEtape[k] = (i + k) % 2 == 0;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Banc::Initialiser(argc, argv);
    ChargementPays();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray octets = Banc::Octets(data, size);
    const QString dossier = Banc::SousDossier(QStringLiteral("parties"));
    RepertoireSauvegarde = dossier;
    const QString chemin = dossier + QStringLiteral("/partie.CAS");
    Banc::EcrireFichier(chemin, octets);
    EtatDeDepart(dossier);
    const QString avant = Etat();
    Banc::OublierBoites();
    const bool lu = LecturePartie(chemin);
    VERIFIER(Banc::LireFichier(chemin) == octets, QStringLiteral("the file changed on disk"));
    if (!lu) {
        VERIFIER(Etat() == avant, QStringLiteral("refused, but the game changed:\n") + Etat() +
                                      QStringLiteral("\nwas\n") + avant);
        VERIFIER(Banc::Boites().size() <= 1, QString::number(Banc::Boites().size()));
        if (!Banc::Boites().empty()) {
            const Banc::Boite& b = Banc::Boites()[0];
            VERIFIER(b.Texte == Textes[104] + Textes[0] + Textes[105] && b.Titre == Textes[19] &&
                         b.Icone == Plateforme::Icone::Critique,
                     b.Texte);
        }
        return 0;
    }
    // The parameter file it names may be refused (with its own message).
    VERIFIER(EtapeEnCours >= Mode::Cantons && EtapeEnCours <= Mode::Plaques,
             QStringLiteral("mode %1").arg(EtapeEnCours));
    VERIFIER(Niveau >= NiveauJeu::Facile && Niveau <= NiveauJeu::Expert, QString::number(Niveau));
    VERIFIER(Score > 0 && Score <= 999999, QStringLiteral("score %1").arg(Score));
    int restants = 0;
    for (int i = 1; i <= NombreCantons; ++i) restants += DonneesPays[i].Trouve ? 0 : 1;
    VERIFIER(restants == RestantATrouver,
             QStringLiteral("%1 left to find, %2 not found").arg(RestantATrouver).arg(restants));

    // Written again, it reads back the same.
    const QString lecture = Etat();
    const QString copie = dossier + QStringLiteral("/copie.CAS");
    Banc::OublierBoites();
    VERIFIER(EcriturePartie(copie), QStringLiteral("not written"));
    EtatDeDepart(dossier);
    VERIFIER(LecturePartie(copie), QStringLiteral("the copy does not read back"));
    VERIFIER(Etat() == lecture,
             QStringLiteral("read back:\n") + Etat() + QStringLiteral("\nwas\n") + lecture);
    return 0;
}
