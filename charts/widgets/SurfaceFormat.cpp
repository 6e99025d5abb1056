/*
 * Defines the canvases' OpenGL format, tests whether the machine can deliver it and names its
 * renderer. The check builds a temporary context, compares what the driver gave, makes it current
 * and resolves the 3.3 functions, throwing at the first step that does not hold. On the way it
 * stores the renderer name, which utils_openGlRenderer then returns without making a context.
 * Formats that passed and the name last for the whole process. Both functions create an offscreen
 * surface, which Qt wants done on the GUI thread.
 */
#include "widgets/SurfaceFormat.h"

#include <QOffscreenSurface>
#include <QOpenGLFunctions>
#include <QOpenGLContext>
#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLVersionFunctionsFactory>
#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>

namespace {

[[noreturn]] void fail(const std::string& reason) {
    throw std::runtime_error("OpenGL 3.3 core profile is not available: " + reason +
                             ". The plotter needs it to draw.");
}

// The renderer is the driver's, whatever the format: the first read stands.
std::optional<std::string>& cachedRenderer() {
    static std::optional<std::string> renderer;
    return renderer;
}

// Needs a current context, as glGetString reads from it. A null result is stored as an empty
// string, which counts as read and is not asked for again.
void rememberRenderer(QOpenGLContext& current) {
    if (cachedRenderer()) {
        return;
    }
    const auto* name = reinterpret_cast<const char*>(current.functions()->glGetString(GL_RENDERER));
    cachedRenderer() = name != nullptr ? std::string(name) : std::string();
}

}  // namespace

QSurfaceFormat utils_defaultSurfaceFormat(int msaaSamples) {
    QSurfaceFormat format;
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setSwapInterval(1);
    format.setSamples(msaaSamples);
    return format;
}

void utils_checkOpenGlSupport(const QSurfaceFormat& format) {
    // Each check makes a context of its own; the driver does not change
    // while the process runs, so a format is checked once.
    using Checked = std::tuple<int, int, int, int>;
    static std::set<Checked> supported;
    // Depth, stencil and swap interval are not part of the key: formats differing just in those
    // share one check. Only a pass is stored, so a failed format is tried, and throws, again.
    const Checked key{format.majorVersion(), format.minorVersion(), static_cast<int>(format.profile()),
                      format.samples()};
    if (supported.contains(key)) {
        return;
    }
    QOpenGLContext context;
    context.setFormat(format);
    if (!context.create()) {
        fail("no OpenGL context could be created");
    }
    // Creation can succeed with less than was asked for, so the result is compared. Versions
    // compare as major, minor pairs: 3.2 is below 3.3, 4.1 is not.
    const QSurfaceFormat actual = context.format();
    if (actual.version() < format.version() || actual.profile() != QSurfaceFormat::CoreProfile) {
        fail("the driver offers OpenGL " + std::to_string(actual.majorVersion()) + "." +
             std::to_string(actual.minorVersion()) +
             (actual.profile() == QSurfaceFormat::CoreProfile ? " core" : " without the core profile"));
    }
    QOffscreenSurface surface;
    surface.setFormat(actual);
    surface.create();
    if (!context.makeCurrent(&surface)) {
        fail("the context cannot be made current");
    }
    auto* functions = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Core>(&context);
    const bool resolved = functions != nullptr && functions->initializeOpenGLFunctions();
    // The name has to be read while the context is current. The outcome in resolved is tested
    // after doneCurrent, so the context is released before fail throws.
    rememberRenderer(context);
    context.doneCurrent();
    if (!resolved) {
        fail("its function table cannot be resolved");
    }
    supported.insert(key);
}

std::string utils_openGlRenderer(const QSurfaceFormat& format) {
    if (!cachedRenderer()) {
        QOpenGLContext context;
        context.setFormat(format);
        QOffscreenSurface surface;
        surface.setFormat(format);
        surface.create();
        // A failure here is not cached, so the next call tries again.
        if (!context.create() || !context.makeCurrent(&surface)) {
            return {};
        }
        rememberRenderer(context);
        context.doneCurrent();
    }
    return *cachedRenderer();
}

bool utils_isSoftwareRasteriser(std::string_view renderer) {
    std::string lower(renderer);
    // tolower is undefined for negative values, hence the unsigned char. The names are searched
    // for anywhere in the lowered string, so "Mesa LLVMpipe" matches; an empty string does not.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::array<std::string_view, 3> kSoftware{"llvmpipe", "softpipe", "swrast"};
    return std::any_of(kSoftware.begin(), kSoftware.end(),
                       [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}
