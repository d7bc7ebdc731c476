/*
 * Fetches a page through a function looked up in a module at run time, and searches texts in a
 * page.
 */
#include "platform/Http.h"

#include "platform/Module.h"

namespace Plateforme::Http {

namespace {
using FonctionObtenir = bool (*)(const QString*, int, int, QString*);
} // namespace

std::optional<QString> Obtenir(const QString& url, int limite, int delaiMs) {
    const auto& f = Module(NomModule, {"vorlia_http_obtenir"});
    if (f.empty()) return std::nullopt;
    // The cast is unchecked: the module's function must match FonctionObtenir exactly.
    const auto obtenir = reinterpret_cast<FonctionObtenir>(f[0]);
    QString page;
    if (!obtenir(&url, limite, delaiMs, &page)) return std::nullopt;
    return page;
}

} // namespace Plateforme::Http

namespace Plateforme {

int TexteRiche::Find(const QString& cherche, int debut, int fin) const {
    if (debut < 0) debut = 0;
    const int p = static_cast<int>(texte_.indexOf(cherche, debut));
    if (p < 0) return -1;
    // Testing the first match is enough, since later ones end further on.
    if (fin >= 0 && p + cherche.size() > fin) return -1;
    return p;
}

} // namespace Plateforme
