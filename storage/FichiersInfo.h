#pragma once
// Information-sheet files: one per language, 26 records of 650 bytes, record
// n the sheet of canton n (its name, then its text, each a 16-bit length and
// its Windows-1252 bytes).

#include "engine/Communs.h"

#include <QString>
#include <cstdint>

inline constexpr int LongueurFicheInfo = 650;

// Sheet texts keep the desktop's line ends, CR LF; a text box shows LF.
QString TexteVersAffichage(const QString& texte);
QString TexteVersFichier(const QString& texte);

// Creates the missing file of language l with the default sheets: the
// canton names and text 103 of the current language. Tells the player when
// l is the current language, and asks for another folder when the sheet
// folder cannot be written.
void CreationFichierInfo(std::int16_t l);

// Bytes a sheet takes in its record: both lengths and both texts.
std::int32_t LongueurFiche(const FicheInfo& fiche);

// Sheet n of a sheet file. A file that cannot be read, a record beyond its
// end, or a record whose lengths run past the record or past the end of the
// file reads as an empty sheet.
FicheInfo LectureFicheInfo(const QString& chemin, std::int16_t n);

// Whether the editor can work on a sheet file: Illisible when what lies
// there is no file that can be read whole (a folder, a device, one too
// large), NonInscriptible when it cannot be written or created. A missing
// file is created empty.
enum class OuvertureFiches { Ouvert, Illisible, NonInscriptible };
OuvertureFiches OuvertureFichierInfo(const QString& chemin);

// Writes sheet n and keeps every other record as it is on the disk at that
// moment, whatever another running copy saved since; a short file grows to
// hold it. False, with nothing changed, when the sheet does not fit its
// record or the file could not be rewritten.
bool EcritureFicheInfo(const QString& chemin, std::int16_t n, const FicheInfo& fiche);
