#pragma once
// The string table seen by the engine: interface texts of the current
// language, the canton table, the field splitter and the position of the
// main window.

#include <QString>
#include <cstdint>

class EcranPrincipal;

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
