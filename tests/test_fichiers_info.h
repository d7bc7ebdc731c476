#pragma once
// Shared by the information-sheet tests: raw sheet records and files.

#include "platform/Fichiers.h"
#include "tests/test_partie_outils.h"

#include <QByteArray>
#include <QString>
#include <random>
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

} // namespace TestFiches
