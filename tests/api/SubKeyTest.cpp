/*
 * Uses SubKey as a hash set key: the 25 pairs from -2 to 2 must stay apart, and the order within a
 * pair counts.
 */
#include "api/SubKey.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace {

TEST(SubKey, DistinctPositionsAreDistinctKeysIncludingNegativeOnes) {
    std::unordered_set<SubKey> keys;
    for (int row = -2; row <= 2; ++row) {
        for (int col = -2; col <= 2; ++col) {
            keys.insert({row, col});
        }
    }
    EXPECT_EQ(keys.size(), 25u);
    EXPECT_TRUE(keys.contains({-1, 2}));
    EXPECT_NE((SubKey{1, 2}), (SubKey{2, 1}));
}

}  // namespace
