/*
 * Checks that StdPtrVector reads a caller's array in place through a pointer and a length, and
 * that an index outside 0 to length - 1 ends the process. The bad-index cases share one death
 * test, which builds a view of the given length and matches what the process writes before it
 * exits.
 */
#include "core/StdPtrVector.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

namespace {

TEST(StdPtrVector, ReadsTheCallersElementsInPlace) {
    const std::vector<float> values{1.5f, -2.0f, 4.25f};
    const StdPtrVector<float> view{values.data(), values.size()};
    EXPECT_EQ(view[0], 1.5f);
    EXPECT_EQ(view[2], 4.25f);
    EXPECT_EQ(&view[1], &values[1]);
}

TEST(StdPtrVector, AcceptsIndicesOfAViewLongerThanIntMax) {
    // Only the first elements are ever read; the length is what is under test.
    const int values[] = {7, 8, 9};
    // Narrowed to int, this length of 2147483657 would become -2147483639, and a bounds check
    // against that would refuse even index 2.
    const StdPtrVector<int> view{values, static_cast<size_t>(INT_MAX) + 10};
    EXPECT_EQ(view[2], 9);
}

struct BadIndexCase {
    size_t size;
    int index;
    const char* sizeText;
};

void PrintTo(const BadIndexCase& c, std::ostream* os) { *os << "index " << c.index << " of " << c.size; }

class StdPtrVectorBadIndex : public testing::TestWithParam<BadIndexCase> {};

TEST_P(StdPtrVectorBadIndex, EndsTheProcessNamingTheLength) {
    const BadIndexCase& c = GetParam();
    const std::vector<int> values(c.size, 1);
    const StdPtrVector<int> view{values.data(), values.size()};
    const std::string message = std::string("CRITICAL ERROR: StdPtrVector called with bad index\\. ") +
                                "Index must be positive and less than " + c.sizeText + "\n";
    // EXPECT_EXIT runs the access in a child process, so the exit doesn't end the test run. It
    // matches the message as a regular expression, which is why the full stop after "index" is
    // escaped.
    EXPECT_EXIT(view[c.index], testing::ExitedWithCode(1), message);
}

INSTANTIATE_TEST_SUITE_P(Cases, StdPtrVectorBadIndex,
                         testing::Values(BadIndexCase{3, -1, "3"}, BadIndexCase{3, 3, "3"},
                                         BadIndexCase{3, INT_MIN, "3"}, BadIndexCase{3, INT_MAX, "3"},
                                         BadIndexCase{0, 0, "0"}));

}  // namespace
