/*
 * Reads, writes, creates and deletes settings in the registry by textual key path, and offers a
 * few helpers for folder paths. Each value operation opens the key through OuvertureCleRegistre,
 * does its one action, closes the key and returns a ResultatRegistre code, so no handle stays open
 * between calls. Reads also pass through one shared buffer, which is cleared before each value is
 * copied in.
 */
#include "storage/Registre.h"

#include "platform/Fichiers.h"
#include "platform/Registre.h"

#include <QStringList>
#include <vector>

namespace R = Plateforme::Registre;

namespace {

// Every value is read through this one buffer, so a longer value fails.
QString TamponRegistre(LongueurTamponRegistre, QChar(0));

struct CheminCle {
    QStringList parties; // root first
    bool valide = false;
};

CheminCle Decoupage(const QString& chemin) {
    CheminCle c;
    // Empty parts are dropped, so a doubled or trailing backslash changes nothing. The limit below
    // counts the root as a part.
    c.parties = chemin.trimmed().split(u'\\', Qt::SkipEmptyParts);
    c.valide = !c.parties.isEmpty() && c.parties.size() <= MaxPartiesCle;
    return c;
}

bool Racine(const QString& nom, R::Cle* cle) {
    static const std::pair<const char*, R::Cle> racines[] = {
        {"HKEY_CLASSES_ROOT", R::ClassesRoot},         {"HKEY_CURRENT_USER", R::CurrentUser},
        {"HKEY_LOCAL_MACHINE", R::LocalMachine},       {"HKEY_USERS", R::Users},
        {"HKEY_PERFORMANCE_DATA", R::PerformanceData}, {"HKEY_CURRENT_CONFIG", R::CurrentConfig},
    };
    for (const auto& [texte, c] : racines)
        if (nom.compare(QLatin1String(texte), Qt::CaseInsensitive) == 0) {
            *cle = c;
            return true;
        }
    return false;
}

} // namespace

// Opens the path one part at a time and returns the last handle, which the caller must close, or
// -1. For "HKEY_CURRENT_USER\A\B" it opens A, then B, closes A and returns B; if B cannot be
// opened, A is still closed. A path made of a root alone returns that root's handle.
std::int32_t OuvertureCleRegistre(const QString& chemin) {
    const CheminCle c = Decoupage(chemin);
    R::Cle courante = 0;
    if (!c.valide || !Racine(c.parties.first(), &courante)) return -1;
    std::vector<R::Cle> ouvertes;
    for (int k = 1; k < c.parties.size(); ++k) {
        R::Cle suivante = 0;
        if (R::OuvrirSousCle(courante, c.parties[k], &suivante) != R::Succes) {
            for (R::Cle o : ouvertes) R::FermerCle(o);
            return -1;
        }
        ouvertes.push_back(suivante);
        courante = suivante;
    }
    // The last handle is the result, so it leaves the list before the intermediate ones are
    // closed.
    if (!ouvertes.empty()) ouvertes.pop_back();
    for (R::Cle o : ouvertes) R::FermerCle(o);
    return courante;
}

std::int32_t FermetureCleRegistre(std::int32_t cle) {
    return R::FermerCle(cle) == R::Succes ? 0 : -1;
}

std::int32_t CreationCleRegistre(const QString& chemin) {
    const CheminCle c = Decoupage(chemin);
    if (!c.valide) return ResultatRegistre::CleFermee;
    // Keys are created under the current user only; another root is refused with EchecValeur,
    // which sets it apart from a malformed path.
    if (c.parties.first().compare(QStringLiteral("HKEY_CURRENT_USER"), Qt::CaseInsensitive) != 0)
        return ResultatRegistre::EchecValeur;
    R::Cle cle = 0;
    if (R::CreerSousCle(R::CurrentUser, c.parties.mid(1).join(u'\\'), &cle) != R::Succes)
        return ResultatRegistre::CleFermee;
    return R::FermerCle(cle) == R::Succes ? ResultatRegistre::Succes : ResultatRegistre::CleFermee;
}

std::int32_t LectureValeurRegistre(const QString& chemin, const QString& nom, QString& valeur) {
    const std::int32_t cle = OuvertureCleRegistre(chemin);
    if (cle == -1) return ResultatRegistre::CleFermee;
    // Goes in as the buffer's capacity and is used afterwards as the length read, ending character
    // included: a size of 4 keeps three characters, and 0 gives an empty text. On failure valeur
    // is left as it was.
    std::uint32_t taille = LongueurTamponRegistre;
    QString lu;
    std::int32_t resultat = ResultatRegistre::EchecValeur;
    if (R::LireValeur(cle, nom, &lu, &taille) == R::Succes) {
        TamponRegistre.fill(QChar(0));
        TamponRegistre.replace(0, lu.size(), lu);
        valeur = TamponRegistre.left(taille > 0 ? static_cast<qsizetype>(taille) - 1 : 0);
        resultat = ResultatRegistre::Succes;
    }
    FermetureCleRegistre(cle);
    return resultat;
}

std::int32_t EcritureValeurRegistre(const QString& chemin, const QString& nom,
                                    const QString& valeur) {
    const std::int32_t cle = OuvertureCleRegistre(chemin);
    if (cle == -1) return ResultatRegistre::CleFermee;
    // The result is settled before the key is closed, so a failed close does not alter it.
    const std::int32_t resultat = R::EcrireValeur(cle, nom, valeur) == R::Succes
                                      ? ResultatRegistre::Succes
                                      : ResultatRegistre::EchecValeur;
    FermetureCleRegistre(cle);
    return resultat;
}

std::int32_t SuppressionValeurRegistre(const QString& chemin, const QString& nom) {
    const std::int32_t cle = OuvertureCleRegistre(chemin);
    if (cle == -1) return ResultatRegistre::CleFermee;
    const std::int32_t resultat = R::SupprimerValeur(cle, nom) == R::Succes
                                      ? ResultatRegistre::Succes
                                      : ResultatRegistre::EchecValeur;
    FermetureCleRegistre(cle);
    return resultat;
}

QString CheminComplet(const QString& dossier, const QString& nom) {
    if (!dossier.endsWith(Plateforme::Separateur)) return dossier + Plateforme::Separateur + nom;
    return dossier + nom;
}

QString RepertoireDuChemin(const QString& chemin) {
    const int k = chemin.lastIndexOf(Plateforme::Separateur);
    // The separator stays at the end, so CheminComplet can append a name to the result without
    // adding another.
    return k < 0 ? QString() : chemin.left(k + 1);
}

// Tests the folder by really creating and deleting a small file in it. The caller's dossier comes
// back ending with a separator, whatever the outcome.
bool EcriturePossible(QString& dossier) {
    if (!dossier.endsWith(Plateforme::Separateur)) dossier += Plateforme::Separateur;
    const QString sonde = dossier + QStringLiteral("~zut.tmp");
    bool erreur = false;
    // A probe file already there is not rewritten; deleting it is then the whole test.
    if (!Plateforme::Existe(sonde)) {
        Plateforme::FichierEnregistrements f(sonde, 128,
                                             Plateforme::FichierEnregistrements::Mode::Ecriture);
        if (!f.Ouvert() || !f.Ecrire(Plateforme::Enregistrement().Texte(sonde))) erreur = true;
        if (f.Ouvert() && !f.Fermer()) erreur = true;
    }
    // The probe is closed by now, its block having ended, and a folder where it cannot be deleted
    // counts as not writable.
    if (!Plateforme::SupprimerFichier(sonde)) erreur = true;
    return !erreur;
}
