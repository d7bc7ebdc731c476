/*
 * Keeps a tree of keys and text values in one text file and answers lookups from a copy in memory.
 * A handle stands for a list of path parts, and the joined lower-case path finds the node, so
 * handles stay usable when a change re-reads the file. Reads load the file once through Charger;
 * changes pass CleModifiable, then Modifier, which edits a copy and takes it into memory only
 * after it is written. The free functions at the end pass their calls to one shared Magasin.
 */
#include "platform/Registre.h"

#include "platform/Fichiers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <map>
#include <vector>

namespace Plateforme::Registre {

namespace {

// Keeps the name as it was written, since the map that holds it is keyed by the lower-case form.
struct Valeur {
    QString nom;
    QString texte;
};

struct Noeud {
    QStringList parties;               // root name first, as first written
    std::map<QString, Valeur> valeurs; // by lower-case name
};

using Cles = std::map<QString, Noeud>; // by lower-case path

// Keys are found without regard to case: "Software" and "SOFTWARE" are one key.
QString Repere(const QStringList& parties) {
    return parties.join(u'\\').toLower();
}

const std::vector<std::pair<Cle, QString>>& Racines() {
    static const std::vector<std::pair<Cle, QString>> r = {
        {ClassesRoot, QStringLiteral("HKEY_CLASSES_ROOT")},
        {CurrentUser, QStringLiteral("HKEY_CURRENT_USER")},
        {LocalMachine, QStringLiteral("HKEY_LOCAL_MACHINE")},
        {Users, QStringLiteral("HKEY_USERS")},
        {PerformanceData, QStringLiteral("HKEY_PERFORMANCE_DATA")},
        {CurrentConfig, QStringLiteral("HKEY_CURRENT_CONFIG")},
    };
    return r;
}

bool EstUtilisateur(const QStringList& parties) {
    // Compared by name because a path starts with the root's name, not its handle.
    return !parties.isEmpty() &&
           parties.first().compare(QStringLiteral("HKEY_CURRENT_USER"), Qt::CaseInsensitive) == 0;
}

// The first line tells how the values are written: UTF-8 now; a store of an
// earlier build held Windows-1252 bytes.
const QByteArray EnTete = "# Vorlia settings store, UTF-8";

// Every part and name is percent-encoded in the file, so that no text from
// outside can add a line, a key or a value of its own.
QByteArray Coder(const QString& s) {
    // The dash is encoded too, although percent-encoding would leave it alone: a lone "-" in the
    // file stands for an empty name or text, so a value really named "-" is written as "%2D".
    return s.toUtf8().toPercentEncoding(QByteArray(), "-");
}
QString Decoder(const QByteArray& b) {
    return QString::fromUtf8(QByteArray::fromPercentEncoding(b));
}

// Rebuilds the tree line by line: a "K" line selects a key and the "V" lines after it fill that
// key. Lines of another form, and values before the first key, are ignored. Empty content gives an
// empty tree.
Cles Analyser(const QByteArray& contenu) {
    Cles cles;
    const QList<QByteArray> lignes = contenu.split('\n');
    const bool utf8 = !lignes.isEmpty() && lignes.first().trimmed() == EnTete;
    // May point into `cles` while more keys are added, since std::map does not move its entries.
    Noeud* courant = nullptr;
    for (const QByteArray& brute : lignes) {
        const QByteArray ligne = brute.trimmed();
        if (ligne.startsWith("K ")) {
            QStringList parties;
            for (const QByteArray& p : ligne.mid(2).split(' '))
                if (!p.isEmpty()) parties << Decoder(p);
            if (parties.isEmpty()) {
                courant = nullptr;
                continue;
            }
            // A key listed twice becomes one node: the values add up and the later spelling of the
            // path wins.
            Noeud& n = cles[Repere(parties)];
            n.parties = parties;
            courant = &n;
        } else if (ligne.startsWith("V ") && courant) {
            const QList<QByteArray> champs = ligne.mid(2).split(' ');
            if (champs.size() != 2) continue; // a damaged line is skipped
            const QString nom = champs[0] == "-" ? QString() : Decoder(champs[0]);
            const QByteArray octets =
                champs[1] == "-" ? QByteArray() : QByteArray::fromPercentEncoding(champs[1]);
            courant->valeurs[nom.toLower()] =
                Valeur{nom, utf8 ? QString::fromUtf8(octets) : DepuisAnsi(octets)};
        }
    }
    return cles;
}

// The maps are sorted, so equal trees with equal spellings give the same bytes. A key without
// values still gets its "K" line, which is what keeps it in existence.
QByteArray Serialiser(const Cles& cles) {
    QByteArray out = EnTete + '\n';
    for (const auto& [repere, n] : cles) {
        out += "K";
        for (const QString& p : n.parties) out += ' ' + Coder(p);
        out += '\n';
        for (const auto& [cle, v] : n.valeurs) {
            out += "V ";
            out += v.nom.isEmpty() ? QByteArray("-") : Coder(v.nom);
            out += ' ';
            out += v.texte.isEmpty() ? QByteArray("-") : Coder(v.texte);
            out += '\n';
        }
    }
    return out;
}

} // namespace

struct Magasin::Donnees {
    QString fichier; // empty: FichierMagasin()
    bool charge = false;
    // The file is there but is no store this program can read (a device, a
    // folder, too large): it is never overwritten.
    bool illisible = false;
    Cles cles;
    std::map<Cle, QStringList> ouvertes;
    // Counts up from 1, far below the predefined roots, which begin at 0x40000001.
    Cle prochaine = 1;
    // Bytes after which the next write is made to fail; -1 when no failure is asked for.
    qint64 panne = -1;

    QString Chemin() const { return fichier.isEmpty() ? FichierMagasin() : fichier; }

    // Reads the file into `cles`; an absent file is an empty store.
    void Lire() {
        // Bytes that could not be read as a store still pass through Analyser; `illisible` is what
        // later stops Modifier from writing.
        const FichierLu lu = LireFichier(Chemin(), TailleMaximaleMagasin);
        illisible = lu.etat == Lecture::Illisible;
        cles = Analyser(lu.octets);
        charge = true;
    }

    void Charger() {
        if (!charge) Lire();
    }

    // Root or key behind a handle; empty list when the handle is unknown.
    QStringList CheminCle(Cle cle) const {
        // Roots need no opening, so they are matched before the table of open handles.
        for (const auto& [c, nom] : Racines())
            if (c == cle) return {nom};
        auto it = ouvertes.find(cle);
        return it == ouvertes.end() ? QStringList() : it->second;
    }

    // The path of an open key that a change may act on: Succes, or why not.
    int CleModifiable(Cle cle, QStringList* parties) {
        Charger();
        *parties = CheminCle(cle);
        if (parties->isEmpty()) return CleInvalide;
        // Tested after the handle itself: an unknown handle gives CleInvalide, a known one under
        // another root AccesRefuse, both before any lock is taken.
        if (!EstUtilisateur(*parties)) return AccesRefuse;
        return Succes;
    }

    bool Existe(const QStringList& parties) const {
        // A path of one part is a root, which exists even when the file has no line for it.
        return parties.size() == 1 || cles.count(Repere(parties)) != 0;
    }

    Cle Nouvelle(const QStringList& parties) {
        const Cle c = prochaine++;
        ouvertes[c] = parties;
        return c;
    }

    bool Sauver(const Cles& nouvelles) {
        const QByteArray donnees = Serialiser(nouvelles);
        // Checked before the simulated failure is used up, so a store that is too large leaves
        // that failure waiting for the next write.
        if (donnees.size() > TailleMaximaleMagasin) return false;
        if (panne >= 0) {
            SimulerPanneRemplacement(panne);
            // Reset at once, so that only one write is affected.
            panne = -1;
        }
        return RemplacerFichier(Chemin(), donnees);
    }

    // One change of the store: under the lock, the file as it is now, the
    // change applied to it, the whole written back. `changement` gives a
    // result code; Succes with `ecrire` set means there is something to save.
    template <class F> int Modifier(F&& changement) {
        const QString chemin = Chemin();
        const QString dossier = QFileInfo(chemin).absolutePath();
        if (!QDir().mkpath(dossier)) return AccesRefuse;
        // The file itself is replaced by each write, so the lock is on its
        // folder.
        Verrou verrou(dossier);
        if (!verrou.Pris()) return AccesRefuse;
        Lire();
        if (illisible) return AccesRefuse;
        // The change works on a copy, so a failed change or write leaves `cles` equal to what was
        // just read from the file.
        Cles copie = cles;
        bool ecrire = false;
        const int resultat = changement(copie, ecrire);
        // Even with nothing to save, memory now holds the file's current content, because Lire has
        // already replaced it.
        if (resultat != Succes || !ecrire) return resultat;
        if (!Sauver(copie)) return AccesRefuse;
        cles = std::move(copie);
        return Succes;
    }
};

Magasin::Magasin(QString fichier) : d_(std::make_unique<Donnees>()) {
    d_->fichier = std::move(fichier);
}

// Defined here, where Donnees is complete, as unique_ptr needs that to delete it.
Magasin::~Magasin() = default;

QString Magasin::Fichier() const {
    return d_->Chemin();
}

// Open handles are dropped as well and then give CleInvalide. `prochaine` is not reset, so an old
// number is not handed out again for another key.
void Magasin::Recharger() {
    d_->charge = false;
    d_->illisible = false;
    d_->cles.clear();
    d_->ouvertes.clear();
}

void Magasin::SimulerPanneEcriture(qint64 octets) {
    d_->panne = octets;
}

int Magasin::OuvrirSousCle(Cle parent, const QString& nom, Cle* resultat) {
    d_->Charger();
    QStringList parties = d_->CheminCle(parent);
    if (parties.isEmpty()) return CleInvalide;
    // One level only: a name such as "A\B" is not split but reported as Introuvable.
    if (nom.isEmpty() || nom.contains(u'\\')) return Introuvable;
    parties << nom;
    if (!d_->Existe(parties)) return Introuvable;
    *resultat = d_->Nouvelle(parties);
    return Succes;
}

int Magasin::CreerSousCle(Cle parent, const QString& chemin, Cle* resultat) {
    QStringList debut;
    if (const int r = d_->CleModifiable(parent, &debut); r != Succes) return r;
    // Empty parts vanish, so "\A\\B\" gives the two parts A and B.
    const QStringList ajout = chemin.split(u'\\', Qt::SkipEmptyParts);
    if (ajout.isEmpty()) {
        // The key itself, which exists since it is open.
        *resultat = parent;
        return Succes;
    }
    QStringList parties = debut;
    const int r = d_->Modifier([&](Cles& cles, bool& ecrire) {
        QStringList p = debut;
        for (const QString& partie : ajout) {
            p << partie;
            // Each level gets its own node: for "A\B", first the one for A, then the one for A\B.
            // EnumererSousCle relies on this, since it lists only keys that have a node.
            Noeud& n = cles[Repere(p)];
            // Empty `parties` marks a node that the line above has just created. An existing key
            // keeps its first spelling, and if all levels exist the file is not rewritten.
            if (n.parties.isEmpty()) {
                n.parties = p;
                ecrire = true;
            }
        }
        parties = p;
        return Succes;
    });
    // No handle is given out unless the new keys have been saved.
    if (r != Succes) return r;
    *resultat = d_->Nouvelle(parties);
    return Succes;
}

int Magasin::LireValeur(Cle cle, const QString& nom, QString* texte, std::uint32_t* taille) {
    d_->Charger();
    const QStringList parties = d_->CheminCle(cle);
    if (parties.isEmpty()) return CleInvalide;
    auto n = d_->cles.find(Repere(parties));
    // Also the answer for a root without any stored value and for an open key that is no longer in
    // the file.
    if (n == d_->cles.end()) return Introuvable;
    auto it = n->second.valeurs.find(nom.toLower());
    if (it == n->second.valeurs.end()) return Introuvable;
    // Counted in characters, as one byte each for a Windows-1252 text.
    const std::uint32_t besoin = static_cast<std::uint32_t>(it->second.texte.size()) + 1;
    // The text "abc" needs 4: with room for 3 the call fails, sets `*taille` to 4 and leaves
    // `*texte` alone, so the caller can retry with enough room.
    if (besoin > *taille) {
        *taille = besoin;
        return DonneesTropLongues;
    }
    *texte = it->second.texte;
    *taille = besoin;
    return Succes;
}

int Magasin::EcrireValeur(Cle cle, const QString& nom, const QString& texte) {
    QStringList parties;
    if (const int r = d_->CleModifiable(cle, &parties); r != Succes) return r;
    return d_->Modifier([&](Cles& cles, bool& ecrire) {
        auto n = cles.find(Repere(parties));
        if (n == cles.end()) {
            // A missing node is made only for the root. A deeper key that has gone from the file
            // since it was opened is not brought back.
            if (parties.size() != 1) return CleInvalide;
            n = cles.emplace(Repere(parties), Noeud{parties, {}}).first;
        }
        // The same value again leaves the file as it is: the game writes
        // several values at every start that seldom change.
        const auto v = n->second.valeurs.find(nom.toLower());
        // The spelling of the name counts as well: writing "SON" over "Son" with the same text
        // still saves, to keep the new form.
        if (v != n->second.valeurs.end() && v->second.nom == nom && v->second.texte == texte)
            return Succes;
        n->second.valeurs[nom.toLower()] = Valeur{nom, texte};
        ecrire = true;
        return Succes;
    });
}

int Magasin::SupprimerValeur(Cle cle, const QString& nom) {
    QStringList parties;
    if (const int r = d_->CleModifiable(cle, &parties); r != Succes) return r;
    return d_->Modifier([&](Cles& cles, bool& ecrire) {
        auto n = cles.find(Repere(parties));
        // Nothing erased means nothing to write, so the file stays untouched.
        if (n == cles.end() || n->second.valeurs.erase(nom.toLower()) == 0) return Introuvable;
        ecrire = true;
        return Succes;
    });
}

// Walks the whole tree in the order of the lower-case paths and counts the direct sub-keys. An
// index is a position in that order, so adding a key can shift the ones after it.
int Magasin::EnumererSousCle(Cle cle, std::uint32_t index, QString* nom, std::uint32_t tailleNom) {
    d_->Charger();
    const QStringList parties = d_->CheminCle(cle);
    if (parties.isEmpty()) return CleInvalide;
    std::uint32_t k = 0;
    for (const auto& [repere, n] : d_->cles) {
        // Exactly one part more than the parent: deeper descendants are not counted.
        if (n.parties.size() != parties.size() + 1) continue;
        // Whole parts are compared, so a key "AB" is not taken for a child of "A".
        if (Repere(n.parties.mid(0, parties.size())) != Repere(parties)) continue;
        if (k++ == index) {
            // Room for the terminating NUL is required: a name of 5 characters needs `tailleNom`
            // of at least 6.
            if (static_cast<std::uint32_t>(n.parties.last().size()) >= tailleNom)
                return DonneesTropLongues;
            *nom = n.parties.last();
            return Succes;
        }
    }
    return PlusDElements;
}

int Magasin::EnumererValeur(Cle cle, std::uint32_t index, QString* nom, std::uint32_t tailleNom) {
    d_->Charger();
    const QStringList parties = d_->CheminCle(cle);
    if (parties.isEmpty()) return CleInvalide;
    auto n = d_->cles.find(Repere(parties));
    // The bound is checked before std::next, which must not step past the end. A key without a
    // node simply has no values to list.
    if (n == d_->cles.end() || index >= n->second.valeurs.size()) return PlusDElements;
    const Valeur& v = std::next(n->second.valeurs.begin(), index)->second;
    if (static_cast<std::uint32_t>(v.nom.size()) >= tailleNom) return DonneesTropLongues;
    *nom = v.nom;
    return Succes;
}

int Magasin::FermerCle(Cle cle) {
    // Closing a root succeeds and changes nothing; other handles work once, and a second close
    // gives CleInvalide.
    for (const auto& r : Racines())
        if (r.first == cle) return Succes;
    return d_->ouvertes.erase(cle) ? Succes : CleInvalide;
}

int Magasin::NombreClesOuvertes() const {
    return static_cast<int>(d_->ouvertes.size());
}

Magasin& MagasinCourant() {
    static Magasin m;
    return m;
}

QString FichierMagasin() {
    const QByteArray explicite = qgetenv("VORLIA_REGISTRE");
    // This variable names the file itself, while XDG_CONFIG_HOME names only the base folder:
    // "/tmp/c" there gives "/tmp/c/Orbelune/registre". A variable set to nothing counts as unset.
    if (!explicite.isEmpty()) return QFile::decodeName(explicite);
    QString base = QFile::decodeName(qgetenv("XDG_CONFIG_HOME"));
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Orbelune/registre");
}

void Recharger() {
    MagasinCourant().Recharger();
}

void SimulerPanneEcriture(qint64 octets) {
    MagasinCourant().SimulerPanneEcriture(octets);
}

int OuvrirSousCle(Cle parent, const QString& nom, Cle* resultat) {
    return MagasinCourant().OuvrirSousCle(parent, nom, resultat);
}

int CreerSousCle(Cle parent, const QString& chemin, Cle* resultat) {
    return MagasinCourant().CreerSousCle(parent, chemin, resultat);
}

int LireValeur(Cle cle, const QString& nom, QString* texte, std::uint32_t* taille) {
    return MagasinCourant().LireValeur(cle, nom, texte, taille);
}

int EcrireValeur(Cle cle, const QString& nom, const QString& texte) {
    return MagasinCourant().EcrireValeur(cle, nom, texte);
}

int SupprimerValeur(Cle cle, const QString& nom) {
    return MagasinCourant().SupprimerValeur(cle, nom);
}

int EnumererSousCle(Cle cle, std::uint32_t index, QString* nom, std::uint32_t tailleNom) {
    return MagasinCourant().EnumererSousCle(cle, index, nom, tailleNom);
}

int EnumererValeur(Cle cle, std::uint32_t index, QString* nom, std::uint32_t tailleNom) {
    return MagasinCourant().EnumererValeur(cle, index, nom, tailleNom);
}

int FermerCle(Cle cle) {
    return MagasinCourant().FermerCle(cle);
}

int NombreClesOuvertes() {
    return MagasinCourant().NombreClesOuvertes();
}

} // namespace Plateforme::Registre
