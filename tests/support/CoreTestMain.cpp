/*
 * Runs the tests while one CoreApplication lives around them all.
 */
#include "support/CoreApplication.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    CoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
