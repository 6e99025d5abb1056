/*
 * Checks a plotter's construction arguments field by field and throws std::invalid_argument at the
 * first that fails, its message starting with "PlotterArgs." and the field's name. It changes
 * nothing, and fields after the failing one go unchecked.
 */
#include "api/PlotterArgsValidation.h"

#include <stdexcept>
#include <string>

#include "api/SettingsValidation.h"

namespace {

void require(bool condition, const std::string& message) {
    if (!condition) {
        throw std::invalid_argument("PlotterArgs." + message);
    }
}

}  // namespace

void checkPlotterArgs(const PlotterArgs& args) {
    require(args.width > 0, "width must be greater than 0.");
    require(args.height > 0, "height must be greater than 0.");
    // An enum class variable can hold a cast integer that names no enumerator, so the accepted
    // values are listed; a new colour mode must be added here or it is refused.
    require(args.colorMode == ColorMode::light || args.colorMode == ColorMode::dark,
            "colorMode must be ColorMode::light or ColorMode::dark.");
    require(args.msaaSamples >= 0, "msaaSamples must not be negative.");
    require(args.font == Font::Arial || args.font == Font::Consola,
            "font must be Font::Arial or Font::Consola.");
    require(args.fontSize > 0, "fontSize must be greater than 0.");
    require(args.fontSize <= kMaxFontSize, "fontSize must be at most " + std::to_string(kMaxFontSize) + ".");
    require(args.yAxisMarginPx >= 0, "yAxisMarginPx must not be negative.");
    require(args.xAxisMarginPx >= 0, "xAxisMarginPx must not be negative.");
    require(args.canvas == CanvasKind::automatic || args.canvas == CanvasKind::widget ||
                args.canvas == CanvasKind::nativeWindow,
            "canvas must be CanvasKind::automatic, CanvasKind::widget or CanvasKind::nativeWindow.");
}
