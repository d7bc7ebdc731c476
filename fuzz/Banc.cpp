/*
 * Prepares the process a fuzz target runs in and gives it helpers for files, message boxes and
 * failed checks. Initialiser must run first: Dossier dereferences the folder it creates, and the
 * settings store and CheminApplication lie beneath that folder. Message boxes go to a handler that
 * appends them to one list, which grows until OublierBoites clears it. A normal exit and Echec
 * both release the folder, while one left by a crash is cleared by a later run.
 */
#include "fuzz/Banc.h"

#include "engine/Communs.h"
#include "engine/Textes.h"
#include "platform/Registre.h"
#include "platform/Son.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

static void InitialiserContenu() {
    // Q_INIT_RESOURCE cannot be used inside a namespace, hence this function at file scope.
    Q_INIT_RESOURCE(contenu);
}

namespace Banc {

namespace {
std::unique_ptr<QTemporaryDir>& Temporaire() {
    static std::unique_ptr<QTemporaryDir> d;
    return d;
}
std::vector<Boite>& Vues() {
    static std::vector<Boite> v;
    return v;
}
} // namespace

void Initialiser(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to the count and the array, so both must outlive this call. It
    // receives the program name alone, without the fuzzer's options.
    static int n = 1;
    static char* arguments[] = {(*argv)[0], nullptr};
    (void)argc;
    new QApplication(n, arguments);
    InitialiserContenu();
    // In memory when the system offers it: every input writes files. The
    // folders of runs that crashed (their process is gone) are removed.
    const QString base = QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                             ? QStringLiteral("/dev/shm")
                             : QDir::tempPath();
    for (const QFileInfo& i :
         QDir(base).entryInfoList({QStringLiteral("vorlia-fuzz-*")}, QDir::Dirs)) {
        // A name such as vorlia-fuzz-1234-AbCdEf yields 1234; a part that is not a number yields
        // 0, and the folder is left alone.
        const qint64 pid = i.fileName().section(u'-', 2, 2).toLongLong();
        // Signal 0 only tests whether the process exists. Just ESRCH proves it gone: another
        // user's live process gives EPERM, and its folder stays.
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            QDir(i.filePath()).removeRecursively();
    }
    Temporaire() = std::make_unique<QTemporaryDir>(
        base + QStringLiteral("/vorlia-fuzz-%1-XXXXXX").arg(QCoreApplication::applicationPid()));
    // VORLIA_FUZZ_GARDER keeps the scratch folder, to look at what was written.
    if (qEnvironmentVariableIsSet("VORLIA_FUZZ_GARDER")) Temporaire()->setAutoRemove(false);
    if (!Temporaire()->isValid()) {
        std::fprintf(stderr, "no scratch folder\n");
        std::abort();
    }
    std::atexit([] { Temporaire().reset(); });
    qputenv("VORLIA_REGISTRE", (Dossier() + QStringLiteral("/registre")).toLocal8Bit());
    Plateforme::Registre::Recharger();
    Plateforme::Son::Enregistrer(true);
    Plateforme::SimulerBoites([](const QString& texte, Plateforme::Icone icone,
                                 const QString& titre, Plateforme::Boutons boutons) {
        Vues().push_back(Boite{texte, icone, titre});
        return boutons == Plateforme::Boutons::OuiNon ? Plateforme::Reponse::Oui
                                                      : Plateforme::Reponse::OK;
    });
    Langue = 1;
    ChargementTextes();
    VersionProgramme = Textes[0];
    CheminApplication = SousDossier(QStringLiteral("application"));
}

QString Dossier() {
    return Temporaire()->path();
}

QString SousDossier(const QString& nom) {
    QDir d(Dossier() + u'/' + nom);
    if (d.exists()) d.removeRecursively();
    QDir().mkpath(d.path());
    return d.path();
}

void EcrireFichier(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    // A short write counts as a failure too, so no target goes on with a truncated file.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(octets) != octets.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(chemin));
        std::abort();
    }
}

QByteArray LireFichier(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

QByteArray Octets(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

const std::vector<Boite>& Boites() {
    return Vues();
}

void OublierBoites() {
    Vues().clear();
}

void Echec(const char* condition, const char* fichier, int ligne, const QString& detail) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n  %s\n", fichier, ligne, condition,
                 qPrintable(detail));
    // abort runs no atexit handlers, so the folder is released here by hand.
    Temporaire().reset();
    std::abort();
}

} // namespace Banc
