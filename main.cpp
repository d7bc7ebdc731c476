#include "engine/Demarrage.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(contenu);
    return Main();
}
