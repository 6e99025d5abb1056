/*
 * Checks the functions that pick the lower and the higher of two floats when either may be NaN.
 * Each pair is tried in both orders, against the same expected results.
 */
#include "core/NumberExtremes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

struct PairCase {
    float a, b;
    float lower, higher;
};

class NumberExtremes : public testing::TestWithParam<PairCase> {};

// As std::fmin and std::fmax: a NaN is no value, and loses to any number.
TEST_P(NumberExtremes, TheNumberWinsOverANaN) {
    const PairCase& c = GetParam();
    // The swapped calls matter because any ordered comparison with NaN is false: a bare a < b ? a
    // : b would return the number or the NaN depending on which side the NaN is.
    for (const auto [got, expected] : {std::pair{utils_lowerNumber(c.a, c.b), c.lower},
                                       {utils_higherNumber(c.a, c.b), c.higher},
                                       {utils_lowerNumber(c.b, c.a), c.lower},
                                       {utils_higherNumber(c.b, c.a), c.higher}}) {
        // NaN is unequal even to itself, so EXPECT_EQ could not confirm it.
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(got)) << c.a << ", " << c.b;
        } else {
            EXPECT_EQ(got, expected) << c.a << ", " << c.b;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pairs, NumberExtremes,
                         testing::Values(PairCase{1, 2, 1, 2}, PairCase{kNaN, 2, 2, 2}, PairCase{kNaN, kNaN, kNaN, kNaN},
                                         PairCase{-kInf, 3, -kInf, 3}, PairCase{-1, -1, -1, -1},
                                         PairCase{kNaN, kInf, kInf, kInf}));

}  // namespace
