/*
 * Runs the tests on Qt's offscreen platform unless QT_QPA_PLATFORM chooses another.
 */
#include "tests/Outils.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return ExecuterTests(argc, argv);
}
