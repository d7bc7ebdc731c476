#pragma once
// Asynchronous playback of wav files: the call returns at once and the
// program never waits for a sound. Tests record what would be played.

#include <QString>
#include <QStringList>

namespace Plateforme::Son {

// Starts playing the file; a missing or unreadable file plays nothing.
void Jouer(const QString& chemin);

// Loads the player ahead of the first sound (its libraries are loaded only
// when a sound is first needed); once is enough.
void Precharger();

// Stops and releases every sound: the sounds belong to the application
// object and must go before it does.
void Liberer();

// While recording, nothing is played and every request is kept.
void Enregistrer(bool actif);
const QStringList& Joues();
void OublierJoues();

} // namespace Plateforme::Son
