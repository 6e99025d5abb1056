#pragma once

#include <QSurfaceFormat>

// The surface format every canvas is created with: OpenGL 3.3 core, 24-bit
// depth, 8-bit stencil, vsync, and the requested multisample count.
QSurfaceFormat utils_defaultSurfaceFormat(int msaaSamples);

// Throws std::runtime_error when this machine cannot give a context of the
// format's version and core profile with its 3.3 core function table, so the
// failure is reported at construction rather than as a crash in the first frame.
void utils_checkOpenGlSupport(const QSurfaceFormat& format);
