#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // Message boxes and other interactive paths must never block a test.
    setenv("QUARNEL_HEADLESS", "1", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
