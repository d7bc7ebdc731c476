// Tests on a real X display with a window manager: run by tests/bureau/lancer,
// which starts Xvfb and openbox.

#include "tests/bureau/Bureau.h"

#include "platform/Son.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

static void InitialiserContenu() {
    Q_INIT_RESOURCE(contenu);
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet("VORLIA_BUREAU_SESSION")) {
        QApplication app(argc, argv);
        InitialiserContenu();
        return Bureau::Session();
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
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
