#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // The GL tests start Qt's threads; a forked death-test child would inherit
    // them half-alive, so death tests re-execute the binary instead.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
