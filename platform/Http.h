#pragma once
// One HTTP GET whose page comes back as text. The call waits for the answer,
// but never for ever and never for an endless page.

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace Plateforme::Http {

// The page at `url` as text: its first `limite` characters, reading stops a
// little past them. nullopt when the page does not come within `delaiMs`
// (however slowly it trickles), on a refused or broken connection, an HTTP
// error status, or a page that is not text; nullopt too when the transfer
// module (loaded at the first call, so that a start does not load the
// network libraries) cannot be loaded.
std::optional<QString> Obtenir(const QString& url, int limite, int delaiMs);

// The transfer module's name (platform/Module).
inline const QString NomModule = QStringLiteral("vorlia_http");

} // namespace Plateforme::Http

namespace Plateforme {

// The invisible transfer control of a window: one page at a time.
class TransfertInternet : public QObject {
  public:
    explicit TransfertInternet(QObject* parent = nullptr) : QObject(parent) {}
    std::optional<QString> OpenURL(const QString& url, int limite, int delaiMs) {
        return Http::Obtenir(url, limite, delaiMs);
    }
};

// The invisible text control that holds a downloaded page and finds texts in
// it.
class TexteRiche : public QObject {
  public:
    explicit TexteRiche(QObject* parent = nullptr) : QObject(parent) {}
    void SetText(const QString& t) { texte_ = t; }
    const QString& Text() const { return texte_; }
    // The 0-based position of `cherche` starting at or after `debut` and
    // ending at or before `fin` (-1: the end of the text); -1 when absent.
    int Find(const QString& cherche, int debut, int fin = -1) const;

  private:
    QString texte_;
};

} // namespace Plateforme
