#include "platform/Son.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

static void InitialiserContenu() {
    Q_INIT_RESOURCE(contenu);
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Each test process has its own runtime folder and settings store.
    QTemporaryDir racine;
    racine.setAutoRemove(true);
    const QString execution = racine.path() + QStringLiteral("/run");
    QDir().mkpath(execution);
    QFile::setPermissions(execution, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", execution.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (racine.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("VORLIA_REGISTRE", (racine.path() + QStringLiteral("/registre")).toLocal8Bit());
    qputenv("VORLIA_TEST_RACINE", racine.path().toLocal8Bit());
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    InitialiserContenu();
    const int resultat = RUN_ALL_TESTS();
    Plateforme::Son::Liberer();
    return resultat;
}
