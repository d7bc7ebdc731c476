#pragma once
// One HTTP GET whose page comes back as text; the call waits for the answer.

#include <QString>
#include <optional>

namespace Plateforme::Http {

// The page at `url`, at most `limite` characters; nullopt on any failure.
std::optional<QString> Obtenir(const QString& url, int limite, int delaiMs = 15000);

} // namespace Plateforme::Http
