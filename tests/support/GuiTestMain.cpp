/*
 * Runs the tests inside one instance of the program's Application.
 */
#include "Application.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Must precede Application, whose construction picks the platform plugin; offscreen needs no
    // display.
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ? qgetenv("QT_QPA_PLATFORM") : "offscreen");
    Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
