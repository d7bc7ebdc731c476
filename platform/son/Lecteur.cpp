// The sound player, a module of its own: the multimedia libraries it needs
// (and the sound back end and codecs they bring) are loaded when the game
// first plays a sound, not at its start. Platform/Son.cpp loads it.

#include <QCoreApplication>
#include <QSoundEffect>
#include <QString>
#include <QUrl>
#include <map>
#include <memory>

namespace {
struct Etat {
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

extern "C" Q_DECL_EXPORT void vorlia_son_jouer(const QString* chemin) {
    auto& effet = E().effets[*chemin];
    if (!effet) {
        effet = std::make_unique<QSoundEffect>();
        effet->setSource(QUrl::fromLocalFile(*chemin));
    }
    // A sound that is already playing starts again from its beginning.
    effet->stop();
    effet->play();
}

extern "C" Q_DECL_EXPORT void vorlia_son_liberer() {
    E().effets.clear();
}
