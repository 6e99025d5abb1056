#pragma once

// Qt's widgets and GL contexts need a display server even for frames nobody
// sees. A process that cannot reach one (a batch job, a CI runner, a web back
// end) gets a private virtual X server instead: Xvfb, started on demand on a
// free display number and ended with the process.
class HeadlessDisplay {
public:
    // Call before Qt's GUI application object exists. Keeps a reachable
    // display (X via DISPLAY, Wayland via WAYLAND_DISPLAY, or a platform the
    // caller chose with QT_QPA_PLATFORM); otherwise starts the private server
    // once and points DISPLAY at it. Throws std::runtime_error, before the
    // environment changes, when no display is reachable and Xvfb cannot start.
    static void ensureDisplay();

    // Whether the process draws on its private server: nobody can see a
    // window shown there.
    static bool isPrivate();
};
