#pragma once
// The program's string table: numbered texts compiled into the program.

#include <QString>

namespace Plateforme {

// The entry `numero`, or the empty text when there is none.
QString Chaine(int numero);
bool ChaineExiste(int numero);

// Parses one table in its text form ("NNNN \"text\"" lines) into the table;
// returns the number of malformed lines. Used at start-up and by tests.
int ChargerTableChaines(const QString& source);

} // namespace Plateforme
