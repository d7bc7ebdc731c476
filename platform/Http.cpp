/*
 * Fetches web pages through a function pointer taken from a module loaded on demand. Obtenir asks
 * Module for the pointer, which the static Etat keeps after the first search, whether that search
 * found it or not. ChercherModuleDans replaces that state.
 */
#include "platform/Http.h"

#include "platform/Module.h"

namespace Plateforme::Http {

namespace {
using FonctionObtenir = bool (*)(const QString*, int, int, QString*);

struct Etat {
    std::optional<QStringList> dossiers;
    bool essaye = false;
    FonctionObtenir obtenir = nullptr;
};
Etat& E() {
    static Etat e;
    return e;
}

// The transfer module, looked for once.
FonctionObtenir Module() {
    Etat& e = E();
    if (e.essaye) return e.obtenir;
    // Set before loading, so a failed search is remembered too and later calls return null at
    // once.
    e.essaye = true;
    const auto f = ChargerModule(QStringLiteral("vorlia_http"), {"vorlia_http_obtenir"},
                                 e.dossiers.value_or(DossiersModules()));
    if (!f.empty()) e.obtenir = reinterpret_cast<FonctionObtenir>(f[0]);
    return e.obtenir;
}
} // namespace

std::optional<QString> Obtenir(const QString& url, int limite, int delaiMs) {
    const FonctionObtenir obtenir = Module();
    if (!obtenir) return std::nullopt;
    QString page;
    if (!obtenir(&url, limite, delaiMs, &page)) return std::nullopt;
    return page;
}

void ChercherModuleDans(std::optional<QStringList> dossiers) {
    E() = Etat{std::move(dossiers)};
}

} // namespace Plateforme::Http

namespace Plateforme {

int TexteRiche::Find(const QString& cherche, int debut, int fin) const {
    if (debut < 0) debut = 0;
    const int p = static_cast<int>(texte_.indexOf(cherche, debut));
    if (p < 0) return -1;
    // The whole match must fit: three characters found at 4 end at 7, so `fin` 6 gives -1. Later
    // matches would end further still.
    if (fin >= 0 && p + cherche.size() > fin) return -1;
    return p;
}

} // namespace Plateforme
