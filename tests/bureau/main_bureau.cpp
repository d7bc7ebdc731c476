// Tests on a real X display with a window manager: run by tests/bureau/lancer,
// which starts Xvfb and openbox.

#include "tests/Outils.h"
#include "tests/bureau/Bureau.h"

#include <QApplication>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet("VORLIA_BUREAU_SESSION")) {
        QApplication app(argc, argv);
        InitialiserContenu();
        return Bureau::Session();
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    return ExecuterTests(argc, argv);
}
