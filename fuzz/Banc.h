#pragma once
// What every fuzz target shares: a Qt application on the offscreen platform,
// a scratch folder and settings store of its own, message boxes recorded
// instead of shown, and a failed check that stops the run with its reason.

#include "platform/Boites.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Banc {

struct Boite {
    QString Texte;
    Plateforme::Icone Icone;
    QString Titre;
};

// Called from LLVMFuzzerInitialize: the application, the scratch folder,
// the settings store inside it, the texts in French.
void Initialiser(int* argc, char*** argv);
// The scratch folder; everything a target writes stays beneath it.
QString Dossier();
// A fresh empty sub-folder of the scratch folder (emptied if it exists).
QString SousDossier(const QString& nom);
void EcrireFichier(const QString& chemin, const QByteArray& octets);
QByteArray LireFichier(const QString& chemin);
QByteArray Octets(const std::uint8_t* data, std::size_t size);

// The boxes shown since the last call to OublierBoites, each answered Yes
// (or OK).
const std::vector<Boite>& Boites();
void OublierBoites();

// Prints what failed and aborts, so that libFuzzer keeps the input.
[[noreturn]] void Echec(const char* condition, const char* fichier, int ligne,
                        const QString& detail);

} // namespace Banc

#define VERIFIER(condition, detail)                                                                \
    do {                                                                                           \
        if (!(condition)) Banc::Echec(#condition, __FILE__, __LINE__, detail);                     \
    } while (false)

// Little-endian readers for the models that decode a file independently of
// the program's reader.
namespace Banc {
inline std::int16_t Mot(const QByteArray& b, qsizetype k) {
    if (k + 2 > b.size()) return 0;
    return static_cast<std::int16_t>(static_cast<std::uint8_t>(b[k]) |
                                     (static_cast<std::uint8_t>(b[k + 1]) << 8));
}
inline std::int32_t Long(const QByteArray& b, qsizetype k) {
    if (k + 4 > b.size()) return 0;
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[k + i])) << (8 * i);
    return static_cast<std::int32_t>(u);
}
} // namespace Banc
