#pragma once
// The other titles of the series: the built-in list, the versions remembered
// in the settings store, the titles installed here, and the notice of the
// newer ones.

#include <QDate>
#include <QString>
#include <QUrl>
#include <optional>

void LectureListeIntegree();
void SynchronisationMisesAJour();
void RechercheJeuxInstalles();
void AffichageMisesAJour();
// The notice's text, as AffichageMisesAJour shows it.
QString TexteMisesAJour();

QString NumeroDeVersion(const QString& texte);
QDate DateDeVersion(const QString& texte);

// The list page of the series on the maker's site, whose address is the
// value NomValeur::Site of the title's settings key (default below).
inline const QString PageListeJeux = QStringLiteral("/tarnel/jeux/listejeux.htm");
inline const QString SiteParDefaut = QStringLiteral("https://www.orbelune.example");
// The page is read as at most this many characters, and waited for at most
// this long.
inline constexpr int LongueurPageListe = 32767;
inline constexpr int DelaiPageListeMs = 5000;

// The web list adds a title only while the list and the titles the store
// remembers stay within this many (far above the series' dozen), and a
// record whose name or version is longer than below is skipped like an
// invalid one: the store never holds more than so many short values for
// the series, download after download.
inline constexpr int NombreJeuxMax = 100;
inline constexpr int LongueurNomJeuMax = 255;     // a value name of the store
inline constexpr int LongueurVersionJeuMax = 255; // read back through the store's buffer

// The list page's address from the setting (the host, with its port when
// given, in `site`); nullopt when the setting names no web site.
std::optional<QUrl> AdresseListe(QString* site);

// Downloads the list page, merges its titles and shows the notice; on a
// failed download tells the player and changes nothing.
void RechercheMisesAJourInternet();
// Merges the list records (comments) of a downloaded page.
void LectureListeInternet(const QString& page);
