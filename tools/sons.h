#pragma once
// The five game sounds, synthesised as 16-bit mono PCM wav files.

#include <QByteArray>
#include <QString>
#include <map>

namespace Contenu {

inline constexpr int FrequenceSons = 22050;

// File name ("carte_ok.wav", ...) -> complete wav file.
std::map<QString, QByteArray> Sons();

} // namespace Contenu
