#pragma once
// Pictures of the program's resources decoded ahead on a thread of their
// own, so that the window that shows them finds them ready instead of
// decoding them while the player waits.

#include <QPixmap>
#include <QString>
#include <QStringList>

namespace Plateforme::Images {

// Queues these resource paths (":/images/...") for decoding, in order, on
// the decoding thread (started at the first call).
void Prevoir(const QStringList& chemins);

// The picture at `chemin`: the one decoded ahead (waited for if it is still
// being decoded, and handed over once), else decoded now. Same pixels
// either way; a missing or broken picture is a null pixmap.
QPixmap Image(const QString& chemin);

// Whether a picture decoded ahead still waits to be taken.
bool EnAttente(const QString& chemin);

// Stops the decoding thread and drops what nobody took; Prevoir starts it
// again.
void Arreter();

// For the tests: while recording, every path asked of Image is kept, in the
// order asked.
void Enregistrer(bool actif);
QStringList Demandees();

} // namespace Plateforme::Images
