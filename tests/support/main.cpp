#include <gtest/gtest.h>

#include "support/EngineTest.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    qeltest::installHeadlessEngine();
    return RUN_ALL_TESTS();
}
