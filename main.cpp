#include "engine/Demarrage.h"
#include "platform/Preparation.h"

#include <QApplication>

int main(int argc, char** argv) {
    // Beside the application object's construction, which mostly waits for
    // the display.
    Plateforme::Preparation::AvantApplication();
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(contenu);
    return Main();
}
