#pragma once
// Time of day, the current date and the random-number generator. Tests fix
// the clock and script the random draws.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace Plateforme {

// Seconds since midnight, with fractions.
double Timer();
QDate Aujourdhui();
// A date as the game writes it: dd/mm/yyyy.
QString TexteDate(const QDate& d);
// A date text read back; nullopt when it is no date.
std::optional<QDate> LireDate(const QString& texte);

// Seeds the generator from the clock (once per run).
void Randomize();
// A uniform number, 0 <= u < 1.
double Rnd();

// Fixes the clock (nullopt: the real one again).
void FixerHorloge(std::optional<QDateTime> instant);
// The next draws return these numbers in turn, then the generator again.
void ScripterTirages(std::vector<double> tirages);

} // namespace Plateforme
