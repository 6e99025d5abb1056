#pragma once

#include <functional>

// Qt's windows belong to the thread that runs the application. Closing one
// from any other thread waits for that thread to flush the window system's
// events, which it never does while it waits for the closing thread in turn
// (a join, a lock, Python's GIL). A release that may close windows is
// therefore handed to the GUI thread instead: it runs from that thread's
// event loop, or at its next plotter call, whichever comes first.
class GuiThreadHandover {
public:
    // Whether the caller may close windows now: it is the application's
    // thread, or no application is left to own them.
    static bool onGuiThread();
    // Queues the release for the GUI thread and returns at once.
    static void hand(std::function<void()> release);
    // Runs the releases handed over so far; does nothing off the GUI thread.
    static void runPending();
};
