#include "platform/Son.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>
#include <map>
#include <memory>

namespace Plateforme::Son {

namespace {
struct Etat {
    bool enregistrement = false;
    QStringList joues;
    std::map<QString, std::unique_ptr<QSoundEffect>> effets;
    // A sound still held once the application object is gone cannot be
    // released any more (its audio output went with it): it is left alone.
    ~Etat() {
        if (QCoreApplication::instance()) return;
        for (auto& [chemin, effet] : effets) static_cast<void>(effet.release());
    }
};
Etat& E() {
    static Etat e;
    return e;
}
} // namespace

void Jouer(const QString& chemin) {
    Etat& e = E();
    if (e.enregistrement) {
        e.joues << chemin;
        return;
    }
    if (!QFileInfo(chemin).isFile()) return;
    auto& effet = e.effets[chemin];
    if (!effet) {
        effet = std::make_unique<QSoundEffect>();
        effet->setSource(QUrl::fromLocalFile(chemin));
    }
    // A sound that is already playing starts again from its beginning.
    effet->stop();
    effet->play();
}

void Liberer() {
    E().effets.clear();
}

void Enregistrer(bool actif) {
    E().enregistrement = actif;
}
const QStringList& Joues() {
    return E().joues;
}
void OublierJoues() {
    E().joues.clear();
}

} // namespace Plateforme::Son
