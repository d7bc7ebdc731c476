/*
 * Runs slow start-up work on background threads kept in one static Etat. AvantApplication starts
 * the fontconfig set-up, ApresApplication starts the font and bus threads, and Fin waits for
 * whatever was started.
 */
#include "platform/Preparation.h"

#include <QDBusConnection>
#include <QFontDatabase>
#include <fontconfig/fontconfig.h>
#include <future>
#include <thread>

namespace Plateforme::Preparation {

namespace {

struct Etat {
    std::shared_future<void> configuration;
    std::thread polices;
    std::thread bus;
    // Covers an exit without Fin: destroying a joinable std::thread would terminate the program.
    // After Fin, nothing is left to join.
    ~Etat() { Attendre(); }
    void Attendre() {
        if (polices.joinable()) polices.join();
        if (bus.joinable()) bus.join();
        if (configuration.valid()) configuration.wait();
    }
};

Etat& E() {
    static Etat e;
    return e;
}

} // namespace

void AvantApplication() {
    Etat& e = E();
    if (!e.configuration.valid())
        e.configuration = std::async(std::launch::async, [] { FcInit(); }).share();
}

void ApresApplication() {
    Etat& e = E();
    // The thread holds its own copy of the future; without AvantApplication it is invalid and the
    // wait is skipped.
    if (!e.polices.joinable())
        e.polices = std::thread([configuration = e.configuration] {
            // Read once: not again, at the same time, by the database.
            if (configuration.valid()) configuration.wait();
            QFontDatabase::families();
        });
    if (!e.bus.joinable()) e.bus = std::thread([] { QDBusConnection::sessionBus(); });
}

void Fin() {
    E().Attendre();
}

} // namespace Plateforme::Preparation
