/*
 * Decodes pictures on one background thread and hands each over once. Prevoir enters a path in
 * both the queue and the map, Decoder fills in the map entry, and Image waits for it and removes
 * it. One mutex guards this shared state, and one condition variable signals both new work and
 * finished pictures.
 */
#include "platform/Images.h"

#include <QImage>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace Plateforme::Images {

namespace {

struct Etat {
    std::mutex verrou;
    std::condition_variable change;
    std::deque<QString> file;
    // A path is here from the moment it is queued; its picture once decoded.
    std::map<QString, std::optional<QImage>> prevues;
    std::thread fil;
    bool arret = false;
    bool enregistrement = false;
    QStringList demandees;

    ~Etat() { Arreter(); }

    // The mutex is released before join, because the thread needs it to see `arret`. Resetting the
    // flag afterwards lets Prevoir start a new thread.
    void Arreter() {
        {
            std::lock_guard<std::mutex> l(verrou);
            arret = true;
        }
        change.notify_all();
        if (fil.joinable()) fil.join();
        std::lock_guard<std::mutex> l(verrou);
        file.clear();
        prevues.clear();
        arret = false;
    }

    void Decoder() {
        std::unique_lock<std::mutex> l(verrou);
        for (;;) {
            change.wait(l, [this] { return arret || !file.empty(); });
            if (arret) return;
            const QString chemin = file.front();
            file.pop_front();
            // Decoding runs unlocked, so callers can queue or take other pictures meanwhile.
            l.unlock();
            QImage image(chemin);
            l.lock();
            auto it = prevues.find(chemin);
            // A broken file stores a null image, which still counts as a value and wakes the
            // waiting Image.
            if (it != prevues.end()) it->second = std::move(image);
            change.notify_all();
        }
    }
};

Etat& E() {
    static Etat e;
    return e;
}

} // namespace

void Prevoir(const QStringList& chemins) {
    Etat& e = E();
    {
        std::lock_guard<std::mutex> l(e.verrou);
        for (const QString& c : chemins)
            if (e.prevues.emplace(c, std::nullopt).second) e.file.push_back(c);
        if (!e.fil.joinable()) e.fil = std::thread([&e] { e.Decoder(); });
    }
    e.change.notify_all();
}

QPixmap Image(const QString& chemin) {
    Etat& e = E();
    std::unique_lock<std::mutex> l(e.verrou);
    if (e.enregistrement) e.demandees << chemin;
    auto it = e.prevues.find(chemin);
    if (it == e.prevues.end()) {
        l.unlock();
        return QPixmap(chemin);
    }
    // Map iterators survive insertions, so `it` stays valid while Prevoir adds paths during the
    // wait.
    e.change.wait(l, [&] { return it->second.has_value(); });
    QImage image = std::move(*it->second);
    e.prevues.erase(it);
    l.unlock();
    // The thread produces a QImage because QPixmap belongs to the GUI thread; the conversion
    // happens here.
    return QPixmap::fromImage(std::move(image));
}

bool EnAttente(const QString& chemin) {
    Etat& e = E();
    std::lock_guard<std::mutex> l(e.verrou);
    return e.prevues.count(chemin) != 0;
}

void Arreter() {
    E().Arreter();
}

void Enregistrer(bool actif) {
    Etat& e = E();
    std::lock_guard<std::mutex> l(e.verrou);
    e.enregistrement = actif;
    e.demandees.clear();
}

QStringList Demandees() {
    Etat& e = E();
    std::lock_guard<std::mutex> l(e.verrou);
    return e.demandees;
}

} // namespace Plateforme::Images
