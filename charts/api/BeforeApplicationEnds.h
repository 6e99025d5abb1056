#pragma once

#include <functional>

// Runs a release while the process's QApplication is being destroyed, before
// it takes the toolkit down: widgets and GL contexts deleted after that crash.
// A caller's main that makes its QApplication after its Plotter, or a
// scripting host tearing down its application first, destroy them in that
// order. The release runs at most once, and never after this object is gone.
class BeforeApplicationEnds {
public:
    explicit BeforeApplicationEnds(std::function<void()> release);
    ~BeforeApplicationEnds();

    BeforeApplicationEnds(const BeforeApplicationEnds&) = delete;
    BeforeApplicationEnds& operator=(const BeforeApplicationEnds&) = delete;

private:
    static void releaseAll();

    std::function<void()> release;
};
