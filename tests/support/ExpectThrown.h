#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

enum class Thrown { invalidArgument, runtimeError };

// The call must throw exactly the given kind with exactly the given message.
template <typename Call>
void expectThrown(Call&& call, Thrown thrown, const std::string& message) {
    try {
        call();
        ADD_FAILURE() << "no exception, expected: " << message;
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(thrown, Thrown::invalidArgument) << e.what();
        EXPECT_EQ(e.what(), message);
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(thrown, Thrown::runtimeError) << e.what();
        EXPECT_EQ(e.what(), message);
    }
}
