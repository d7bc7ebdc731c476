#pragma once
// The statistics window: the points each canton cost in each stage of the
// last game, the costliest first, in colour, and their export as a text
// file in the application folder.

#include <QByteArray>
#include <QString>
#include <cstdint>

inline const QString FichierStatistiques = QStringLiteral("VORL_STA.TXT");

// Fills OrdrePertes: descending total, equal totals in rising canton number.
void TriPertes();
// The ground of the cell of canton `canton` in the column of stage `etape`.
std::int32_t CouleurPerte(std::int16_t etape, std::int16_t canton);
// The export, in the order of OrdrePertes: Windows-1252, CR LF lines.
QByteArray TexteStatistiques();
// Writes the export to the application folder and says so; a failure is
// told instead and leaves any earlier export whole.
void EnregistrementStatistiques();

// Shows the window modally; returns when it is closed.
void AffichageStatistiques();
