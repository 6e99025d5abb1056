#pragma once

class QApplication;

// The process's one QApplication. Every Plotter uses it: a caller that makes a
// new Plotter before the old one dies (a scripting variable rebound) must not
// get a second application object. Reuses the caller's QApplication when there
// is one; otherwise creates one that lives until the process ends, on a
// private display server when the process can reach none. Throws
// std::runtime_error when the process already has a Qt application object
// that cannot show widgets, or has no display and cannot start one.
QApplication& utils_sharedApplication();
