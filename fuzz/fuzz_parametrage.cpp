// The parameter file: 128-byte records (version, language, the stage and
// canton counts, the play order, the cantons left out, then the top-ten
// entries). A refused file gets the format's message, leaves the default
// parametrisation in force and stays as it was on disk; an accepted one sets
// exactly what it holds, and written again it reads back the same.

#include "engine/Communs.h"
#include "engine/title/Titre.h"
#include "fuzz/Banc.h"
#include "platform/Fichiers.h"
#include "storage/Parametrage.h"

#include <QFile>

namespace {

// Modele counts records from 1, so record r starts at byte 128 * (r - 1): record 35, the first
// score entry, starts at byte 4352.
constexpr int Longueur = 128;

// A copy of the globals the reader fills. Indexes start at 1, hence 5 slots for 4 stages or levels
// and 11 for 10 scores; slot 0 of Ordre, Exclus and Nombres is compared too and has to match.
struct Etat {
    std::array<std::int16_t, 5> Ordre{};
    std::array<bool, NombreCantons + 1> Exclus{};
    std::array<std::int16_t, 5> Nombres{};
    std::array<std::array<MeilleurScore, 11>, 5> Scores{};
};

bool operator==(const MeilleurScore& a, const MeilleurScore& b) {
    return a.Nom == b.Nom && a.Score == b.Score && a.Duree == b.Duree;
}
bool operator==(const Etat& a, const Etat& b) {
    if (a.Ordre != b.Ordre || a.Exclus != b.Exclus || a.Nombres != b.Nombres) return false;
    // Only entries within the count are compared, so leftovers beyond it don't matter. The counts
    // were found equal above, so a's count bounds both tables.
    for (int l = 1; l <= 4; ++l)
        for (int i = 1; i <= a.Nombres[l]; ++i)
            if (!(a.Scores[l][i] == b.Scores[l][i])) return false;
    return true;
}

Etat EnMemoire() {
    Etat e;
    e.Ordre = OrdreEtapes;
    for (int i = 1; i <= NombreCantons; ++i) e.Exclus[i] = DonneesPays[i].Exclu;
    e.Nombres = NombreScores;
    e.Scores = MeilleursScores;
    return e;
}

QString Decrire(const Etat& e) {
    QString s = QStringLiteral("order");
    for (int p = 1; p <= 4; ++p) s += u' ' + QString::number(e.Ordre[p]);
    s += QStringLiteral(" out");
    for (int i = 1; i <= NombreCantons; ++i)
        if (e.Exclus[i]) s += u' ' + QString::number(i);
    for (int l = 1; l <= 4; ++l) {
        s += QStringLiteral(" | level %1:").arg(l);
        for (int i = 1; i <= e.Nombres[l]; ++i)
            s += QStringLiteral(" %1/%2/%3")
                     .arg(e.Scores[l][i].Nom)
                     .arg(e.Scores[l][i].Score)
                     .arg(e.Scores[l][i].Duree);
    }
    return s;
}

// Something other than the defaults, so that a change shows.
void EtatDeDepart() {
    OrdreEtapes = {0, 4, 3, 2, 1};
    for (int i = 1; i <= NombreCantons; ++i) DonneesPays[i].Exclu = i % 5 == 0;
    // The tables are emptied first, then level 2 gets its one entry; in the other order the entry
    // would be lost.
    EffacementMeilleursScores();
    NombreScores[2] = 1;
    MeilleursScores[2][1] = {QStringLiteral("Avant"), 123456, 77};
}

Etat Defaut() {
    Etat e;
    e.Ordre = {0, 1, 2, 3, 4};
    return e;
}

// The file decoded independently of the reader: nullopt when it must be refused.
std::optional<Etat> Modele(const QByteArray& b) {
    // Rounded up, so a cut last record still counts: 4225 bytes make 34 records, 4224 only 33.
    const int n = static_cast<int>((b.size() + Longueur - 1) / Longueur);
    auto enregistrement = [&](int r) {
        QByteArray e = b.mid(static_cast<qsizetype>(Longueur) * (r - 1), Longueur);
        // Bytes past the end of the file read as zeros.
        e.resize(Longueur, '\0');
        return e;
    };
    if (n < 34) return std::nullopt;
    const QByteArray r1 = enregistrement(1);
    const int lv = Banc::Mot(r1, 0);
    // The text follows a 2-byte length, so at most 126 bytes fit in the record.
    if (lv < 0 || lv > Longueur - 2) return std::nullopt;
    const QString version = Plateforme::DepuisAnsi(r1.mid(2, lv));
    // Characters 0 to 6 and 8 to 9 decide; the one at index 7 and those from 10 on may be
    // anything.
    if (version.left(7) != QStringLiteral("Version") ||
        version.mid(8, 2) != VersionProgramme.mid(8, 2))
        return std::nullopt;
    // Record 2 is not examined, so no value in it may cause a refusal.
    if (Banc::Mot(enregistrement(3), 0) != 4 || Banc::Mot(enregistrement(4), 0) != NombreCantons)
        return std::nullopt;
    Etat e;
    for (int p = 1; p <= 4; ++p) {
        const int v = Banc::Mot(enregistrement(4 + p), 0);
        // 0 and repeats are accepted: 3 3 0 1 is a valid order.
        if (v < 0 || v > 4) return std::nullopt;
        e.Ordre[p] = static_cast<std::int16_t>(v);
    }
    for (int i = 1; i <= NombreCantons; ++i) e.Exclus[i] = Banc::Mot(enregistrement(8 + i), 0) != 0;
    // Each further record is one score: 2-byte length, name, 4-byte score, 4-byte duration, 2-byte
    // level. The 12 fixed bytes leave at most 116 for the name.
    for (int r = 35; r <= n; ++r) {
        const QByteArray x = enregistrement(r);
        const int l = Banc::Mot(x, 0);
        if (l < 0 || 2 + l + 10 > Longueur) return std::nullopt;
        const int niveau = Banc::Mot(x, 2 + l + 8);
        // An eleventh entry for a level refuses the whole file, and so does a record of zeros,
        // whose level is 0: one zero byte after record 34 is enough.
        if (niveau < 1 || niveau > 4 || e.Nombres[niveau] == 10) return std::nullopt;
        // The rank is the order in the file; nothing is sorted.
        e.Scores[niveau][++e.Nombres[niveau]] = {Plateforme::DepuisAnsi(x.mid(2, l)),
                                                 Banc::Long(x, 2 + l), Banc::Long(x, 2 + l + 4)};
    }
    return e;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Banc::Initialiser(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray octets = Banc::Octets(data, size);
    const QString dossier = Banc::SousDossier(QStringLiteral("parametrage"));
    RepertoireSauvegarde = dossier;
    const QString chemin = dossier + QStringLiteral("/essai.SCS");
    const QString defaut = dossier + u'/' + NomParametrageDefaut;
    Banc::EcrireFichier(chemin, octets);
    FichierParametrage = chemin;
    // Set before loading, so that values the reader fails to overwrite show up in the comparisons.
    EtatDeDepart();
    Banc::OublierBoites();
    ChargementParametrage();
    const std::optional<Etat> modele = Modele(octets);
    const Etat lu = EnMemoire();
    VERIFIER(Banc::LireFichier(chemin) == octets, QStringLiteral("the file changed on disk"));
    if (!modele) {
        VERIFIER(Banc::Boites().size() == 1,
                 QStringLiteral("refused with %1 boxes").arg(Banc::Boites().size()));
        const Banc::Boite& b = Banc::Boites()[0];
        VERIFIER(b.Texte == chemin + QStringLiteral(" : ") + Textes[27] && b.Titre == Textes[28] &&
                     b.Icone == Plateforme::Icone::Exclamation,
                 b.Texte + u'|' + b.Titre);
        VERIFIER(lu == Defaut(), QStringLiteral("refused, but memory holds ") + Decrire(lu));
        // The current file becomes the default one by name only; nothing is created there.
        VERIFIER(FichierParametrage == defaut, FichierParametrage);
        VERIFIER(!QFile::exists(defaut), QStringLiteral("a default file appeared"));
        return 0;
    }
    VERIFIER(Banc::Boites().empty(), Banc::Boites()[0].Texte);
    VERIFIER(FichierParametrage == chemin, FichierParametrage);
    VERIFIER(lu == *modele,
             QStringLiteral("read ") + Decrire(lu) + QStringLiteral("\nfile ") + Decrire(*modele));

    // Written again, it reads back the same.
    const QString copie = dossier + QStringLiteral("/copie.SCS");
    FichierParametrage = copie;
    EcritureParametrage(true);
    VERIFIER(Banc::Boites().empty(), QStringLiteral("writing: ") + Banc::Boites()[0].Texte);
    // Memory is disturbed again, otherwise a load that did nothing would pass. FichierParametrage
    // still names the copy.
    EtatDeDepart();
    ChargementParametrage();
    VERIFIER(Banc::Boites().empty(), QStringLiteral("reading back: ") + Banc::Boites()[0].Texte);
    VERIFIER(EnMemoire() == *modele, QStringLiteral("read back ") + Decrire(EnMemoire()) +
                                         QStringLiteral("\nfile ") + Decrire(*modele));
    return 0;
}
