#include "platform/Registre.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <map>
#include <vector>

namespace Plateforme::Registre {

namespace {

struct Valeur {
    QString nom;
    QByteArray octets;
};

struct Noeud {
    QStringList parties;               // root name first, as first written
    std::map<QString, Valeur> valeurs; // by lower-case name
};

// Keys are found without regard to case, like the original registry.
QString Repere(const QStringList& parties) {
    return parties.join(u'\\').toLower();
}

struct Magasin {
    bool charge = false;
    std::map<QString, Noeud> cles; // by lower-case path
    std::map<Cle, QString> ouvertes;
    Cle prochaine = 1;
    qint64 panne = -1;
};

Magasin& M() {
    static Magasin m;
    return m;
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

// Every part and name is percent-encoded in the file, so that no text from
// outside can add a line, a key or a value of its own.
QByteArray CoderOctets(const QByteArray& b) {
    return b.toPercentEncoding(QByteArray(), "-");
}
QByteArray Coder(const QString& s) {
    return CoderOctets(s.toUtf8());
}
QString Decoder(const QByteArray& b) {
    return QString::fromUtf8(QByteArray::fromPercentEncoding(b));
}

void Charger() {
    Magasin& m = M();
    if (m.charge) return;
    m.charge = true;
    m.cles.clear();
    QFile f(FichierMagasin());
    if (!f.open(QIODevice::ReadOnly)) return;
    Noeud* courant = nullptr;
    while (!f.atEnd()) {
        const QByteArray ligne = f.readLine().trimmed();
        if (ligne.startsWith("K ")) {
            QStringList parties;
            for (const QByteArray& p : ligne.mid(2).split(' '))
                if (!p.isEmpty()) parties << Decoder(p);
            if (parties.isEmpty()) {
                courant = nullptr;
                continue;
            }
            Noeud& n = m.cles[Repere(parties)];
            n.parties = parties;
            courant = &n;
        } else if (ligne.startsWith("V ") && courant) {
            const QList<QByteArray> champs = ligne.mid(2).split(' ');
            if (champs.size() != 2) continue; // a damaged line is skipped
            const QString nom = champs[0] == "-" ? QString() : Decoder(champs[0]);
            const QByteArray octets =
                champs[1] == "-" ? QByteArray() : QByteArray::fromPercentEncoding(champs[1]);
            courant->valeurs[nom.toLower()] = Valeur{nom, octets};
        }
    }
}

QByteArray Serialiser(const std::map<QString, Noeud>& cles) {
    QByteArray out = "# Vorlia settings store\n";
    for (const auto& [repere, n] : cles) {
        out += "K";
        for (const QString& p : n.parties) out += ' ' + Coder(p);
        out += '\n';
        for (const auto& [cle, v] : n.valeurs) {
            out += "V ";
            out += v.nom.isEmpty() ? QByteArray("-") : Coder(v.nom);
            out += ' ';
            out += v.octets.isEmpty() ? QByteArray("-") : CoderOctets(v.octets);
            out += '\n';
        }
    }
    return out;
}

// Writes the whole store beside the file and renames it into place.
bool Sauver(const std::map<QString, Noeud>& cles) {
    const QString chemin = FichierMagasin();
    if (!QDir().mkpath(QFileInfo(chemin).absolutePath())) return false;
    QSaveFile f(chemin);
    if (!f.open(QIODevice::WriteOnly)) return false;
    QByteArray donnees = Serialiser(cles);
    Magasin& m = M();
    if (m.panne >= 0) {
        f.write(donnees.left(m.panne));
        m.panne = -1;
        f.cancelWriting();
        f.commit();
        return false;
    }
    if (f.write(donnees) != donnees.size()) {
        f.cancelWriting();
        f.commit();
        return false;
    }
    return f.commit();
}

// Root or key behind a handle; empty list when the handle is unknown.
QStringList Chemin(Cle cle) {
    for (const auto& [c, nom] : Racines())
        if (c == cle) return {nom};
    Magasin& m = M();
    auto it = m.ouvertes.find(cle);
    if (it == m.ouvertes.end()) return {};
    auto n = m.cles.find(it->second);
    if (n != m.cles.end()) return n->second.parties;
    return {};
}

bool EstRacine(const QStringList& parties) {
    return parties.size() == 1;
}

bool CleExiste(const QStringList& parties) {
    return EstRacine(parties) || M().cles.count(Repere(parties)) != 0;
}

Cle NouvelleCle(const QStringList& parties) {
    Magasin& m = M();
    const Cle c = m.prochaine++;
    m.ouvertes[c] = Repere(parties);
    return c;
}

Noeud* NoeudDe(Cle cle) {
    const QStringList parties = Chemin(cle);
    if (parties.isEmpty()) return nullptr;
    auto it = M().cles.find(Repere(parties));
    return it == M().cles.end() ? nullptr : &it->second;
}

} // namespace

QString FichierMagasin() {
    const QByteArray explicite = qgetenv("VORLIA_REGISTRE");
    if (!explicite.isEmpty()) return QString::fromLocal8Bit(explicite);
    QString base = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Orbelune/registre");
}

void Recharger() {
    Magasin& m = M();
    m.charge = false;
    m.cles.clear();
    m.ouvertes.clear();
}

void SimulerPanneEcriture(qint64 octets) {
    M().panne = octets;
}

int OuvrirSousCle(Cle parent, const QString& nom, Cle* resultat) {
    Charger();
    QStringList parties = Chemin(parent);
    if (parties.isEmpty()) return CleInvalide;
    if (nom.isEmpty() || nom.contains(u'\\')) return Introuvable;
    parties << nom;
    if (!CleExiste(parties)) return Introuvable;
    *resultat = NouvelleCle(parties);
    return Succes;
}

int CreerSousCle(Cle parent, const QString& chemin, Cle* resultat) {
    Charger();
    QStringList parties = Chemin(parent);
    if (parties.isEmpty()) return CleInvalide;
    if (parties.first().compare(QStringLiteral("HKEY_CURRENT_USER"), Qt::CaseInsensitive) != 0)
        return AccesRefuse;
    const QStringList ajout = chemin.split(u'\\', Qt::SkipEmptyParts);
    if (ajout.isEmpty()) return Introuvable;
    std::map<QString, Noeud> copie = M().cles;
    bool change = false;
    for (const QString& p : ajout) {
        parties << p;
        Noeud& n = copie[Repere(parties)];
        if (n.parties.isEmpty()) {
            n.parties = parties;
            change = true;
        }
    }
    if (change) {
        if (!Sauver(copie)) return AccesRefuse;
        M().cles = std::move(copie);
    }
    *resultat = NouvelleCle(parties);
    return Succes;
}

int LireValeur(Cle cle, const QString& nom, QByteArray* octets, std::uint32_t* taille) {
    Charger();
    Noeud* n = NoeudDe(cle);
    if (!n) return Introuvable;
    auto it = n->valeurs.find(nom.toLower());
    if (it == n->valeurs.end()) return Introuvable;
    const std::uint32_t besoin = static_cast<std::uint32_t>(it->second.octets.size()) + 1;
    if (besoin > *taille) {
        *taille = besoin;
        return DonneesTropLongues;
    }
    *octets = it->second.octets;
    *taille = besoin;
    return Succes;
}

int EcrireValeur(Cle cle, const QString& nom, const QByteArray& octets) {
    Charger();
    const QStringList parties = Chemin(cle);
    if (parties.isEmpty() || !NoeudDe(cle)) return CleInvalide;
    std::map<QString, Noeud> copie = M().cles;
    copie[Repere(parties)].valeurs[nom.toLower()] = Valeur{nom, octets};
    if (!Sauver(copie)) return AccesRefuse;
    M().cles = std::move(copie);
    return Succes;
}

int EnumererSousCle(Cle cle, std::uint32_t index, QString* nom, std::uint32_t tailleNom) {
    Charger();
    const QStringList parties = Chemin(cle);
    if (parties.isEmpty()) return CleInvalide;
    std::uint32_t k = 0;
    for (const auto& [repere, n] : M().cles) {
        if (n.parties.size() != parties.size() + 1) continue;
        if (Repere(n.parties.mid(0, parties.size())) != Repere(parties)) continue;
        if (k++ == index) {
            if (static_cast<std::uint32_t>(n.parties.last().size()) >= tailleNom)
                return DonneesTropLongues;
            *nom = n.parties.last();
            return Succes;
        }
    }
    return PlusDElements;
}

int FermerCle(Cle cle) {
    for (const auto& r : Racines())
        if (r.first == cle) return Succes;
    return M().ouvertes.erase(cle) ? Succes : CleInvalide;
}

int NombreClesOuvertes() {
    return static_cast<int>(M().ouvertes.size());
}

} // namespace Plateforme::Registre
