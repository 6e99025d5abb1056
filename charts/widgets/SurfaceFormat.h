#pragma once

#include <QSurfaceFormat>
#include <string>
#include <string_view>

// The surface format every canvas is created with: OpenGL 3.3 core, 24-bit
// depth, 8-bit stencil, vsync, and the requested multisample count.
QSurfaceFormat utils_defaultSurfaceFormat(int msaaSamples);

// Throws std::runtime_error when this machine cannot give a context of the
// format's version and core profile with its 3.3 core function table, so the
// failure is reported at construction rather than as a crash in the first frame.
void utils_checkOpenGlSupport(const QSurfaceFormat& format);

// The GL_RENDERER string of this machine's driver for the format, read once
// per process (from the context utils_checkOpenGlSupport made, when it ran
// first); empty when no context could be made current.
std::string utils_openGlRenderer(const QSurfaceFormat& format);

// Whether a GL_RENDERER string names one of Mesa's software rasterisers
// (llvmpipe, softpipe, swrast), which draw on the processor.
bool utils_isSoftwareRasteriser(std::string_view renderer);
