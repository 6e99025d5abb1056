#pragma once

#include <exception>
#include <iostream>

// Qt cannot carry an exception through its event loop: a failing handler or
// frame step is reported and dropped, never allowed to end the process.
template <typename Body>
void utils_runGuarded(const char* what, Body&& body) noexcept {
    try {
        body();
    } catch (const std::exception& e) {
        std::cerr << what << " failed: " << e.what() << std::endl;
    } catch (...) {
        std::cerr << what << " failed." << std::endl;
    }
}
