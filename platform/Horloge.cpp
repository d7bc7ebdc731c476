/*
 * Gives the time, the date and random draws, which can be replaced by set values. Timer and
 * Aujourdhui go through Instant, which prefers the instant given to FixerHorloge. Rnd uses up the
 * scripted draws in order before it turns to the generator.
 */
#include "platform/Horloge.h"

#include <deque>
#include <random>

namespace Plateforme {

namespace {
std::optional<QDateTime>& Fixe() {
    static std::optional<QDateTime> t;
    return t;
}
std::deque<double>& Scripte() {
    static std::deque<double> d;
    return d;
}
std::mt19937& Generateur() {
    // The fixed seed gives the same draws on each run until Randomize is called.
    static std::mt19937 g(12345);
    return g;
}
QDateTime Instant() {
    return Fixe() ? *Fixe() : QDateTime::currentDateTime();
}
} // namespace

double Timer() {
    const QTime t = Instant().time();
    // Falls back to 0 at midnight; half a second past 01:00 gives 3600.5.
    return t.msecsSinceStartOfDay() / 1000.0;
}

QDate Aujourdhui() {
    return Instant().date();
}

QString TexteDate(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

std::optional<QDate> LireDate(const QString& texte) {
    const QDate d = QDate::fromString(texte.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) return std::nullopt;
    return d;
}

void Randomize() {
    // Uses the system clock even when FixerHorloge has set an instant.
    Generateur().seed(static_cast<std::mt19937::result_type>(QDateTime::currentMSecsSinceEpoch() ^
                                                             std::random_device{}()));
}

double Rnd() {
    auto& s = Scripte();
    if (!s.empty()) {
        const double u = s.front();
        s.pop_front();
        return u;
    }
    return std::uniform_real_distribution<double>(0.0, 1.0)(Generateur());
}

void FixerHorloge(std::optional<QDateTime> instant) {
    Fixe() = std::move(instant);
}

void ScripterTirages(std::vector<double> tirages) {
    Scripte().assign(tirages.begin(), tirages.end());
}

} // namespace Plateforme
