/*
 * Sets up the engine and the app's hooks once, before any test runs.
 */
#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "support/EngineTest.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    qeltest::installHeadlessEngine();
    AppDelegate::installHooks();
    return RUN_ALL_TESTS();
}
