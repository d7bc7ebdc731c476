#pragma once
// The string table seen by the engine: interface texts of the current
// language, the canton table, the field splitter and the position of the
// main window.

#include <QString>
#include <cstdint>

class EcranPrincipal;

// Where the string table keeps what the engine reads. The interface texts,
// canton records and capital records of a language follow the French ones,
// one block further for each language; the file names are numbered from the
// entry before theirs by language.
namespace EntreeChaine {
inline constexpr int NombreTextes = 1;
inline constexpr int NombreLangues = 2;
inline constexpr int FichierAide = 10;
inline constexpr int FichierInfo = 20;
inline constexpr int Textes = 1000;
inline constexpr int BlocTextes = 250;
inline constexpr int Cantons = 2000;
inline constexpr int Capitales = 4000;
inline constexpr int BlocCantons = 200;
// The series' titles: their count, then two entries each (the record, and
// the version text of a title given without one).
inline constexpr int NombreJeuxSerie = 6000;
inline constexpr int JeuxSerie = 6001;
} // namespace EntreeChaine

void ChargementTextes();
// The texts of the current language into Textes, whose size stays.
void TextesDeLaLangue();
void ChargementPays();
void ChargementImagesPays();
QString ExtractionChamp(const QString& texte, std::int16_t n);
// A numeric field: leading blanks skipped, read up to the first character
// that cannot continue the number, rounded; an empty field reads 0.
double ValeurTexte(const QString& texte);
std::int16_t EntierTexte(const QString& texte);

// Position of the main window in the collection of open windows; reach the
// window itself with FenetrePrincipale (engine/EcranPrincipal.h).
std::int16_t IndexEcranPrincipal();
