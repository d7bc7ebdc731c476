#pragma once
// Shared by the information-sheet tests: raw sheet records and files.

#include "platform/Fichiers.h"
#include "storage/FichiersInfo.h"
#include "tests/test_partie_outils.h"

#include <QByteArray>
#include <QString>
#include <cerrno>
#include <random>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace TestFiches {

// One 650-byte record: the name and the text, each a 16-bit length and its
// Windows-1252 bytes, then zeros.
inline QByteArray Fiche(const QByteArray& nom, const QByteArray& texte) {
    QByteArray b = TestPartie::Mot(static_cast<std::int16_t>(nom.size())) + nom +
                   TestPartie::Mot(static_cast<std::int16_t>(texte.size())) + texte;
    b.resize(650, '\0');
    return b;
}

inline QByteArray Ansi(const QString& s) {
    return Plateforme::VersAnsi(s);
}

// A file of n sheets "Nom k" / "Texte k", with leftovers after the texts
// that a rewrite of the record would clear.
inline QByteArray FichierFiches(int n) {
    QByteArray f;
    for (int k = 1; k <= n; ++k) {
        QByteArray r = Fiche("Nom " + QByteArray::number(k), "Texte " + QByteArray::number(k));
        r[640] = static_cast<char>(0x40 + k);
        f += r;
    }
    return f;
}

// The default sheets of the current language, as the format lays them.
inline QByteArray FichesParDefaut() {
    QByteArray f;
    for (int i = 1; i <= NombreCantons; ++i)
        f += Fiche(Ansi(DonneesPays[i].Nom), Ansi(Textes[103]));
    return f;
}

inline QByteArray OctetsAuHasard(int n, unsigned graine) {
    std::mt19937 g(graine);
    QByteArray b(n, '\0');
    for (char& c : b) c = static_cast<char>(g() & 0xFF);
    return b;
}

// Sheet n saved by a running copy of the game.
struct Sauvegarde {
    std::int16_t n;
    FicheInfo fiche;
};

// Each save in a process of its own, all let go at the same instant; true
// when every one of them reported its sheet written.
inline bool SauvegardesSimultanees(const QString& chemin,
                                   const std::vector<Sauvegarde>& sauvegardes) {
    int depart[2];
    if (::pipe(depart) != 0) return false;
    std::vector<pid_t> copies;
    for (const Sauvegarde& s : sauvegardes) {
        const pid_t p = ::fork();
        if (p == 0) {
            ::close(depart[1]);
            char c;
            // Returns when the parent closes its end: for every copy at once.
            while (::read(depart[0], &c, 1) < 0 && errno == EINTR) {
            }
            ::_exit(EcritureFicheInfo(chemin, s.n, s.fiche) ? 0 : 1);
        }
        if (p > 0) copies.push_back(p);
    }
    ::close(depart[0]);
    ::close(depart[1]);
    bool ok = copies.size() == sauvegardes.size();
    for (const pid_t p : copies) {
        int statut = 0;
        ok = ::waitpid(p, &statut, 0) == p && WIFEXITED(statut) && WEXITSTATUS(statut) == 0 && ok;
    }
    return ok;
}

} // namespace TestFiches
