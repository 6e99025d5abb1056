/*
 * Adds, removes, saves and loads the drawings laid over a subplot's bands: price lines, trend
 * lines and notes. The add calls build one Drawing from checked arguments and hand it to
 * addDrawing, which puts it in the RenderManager's set, asks the canvas for a frame and returns
 * the id. Add, remove and clear work on the active subplot, while save and load take a row and
 * column and leave the active subplot as it is. Points fed live are applied first on both routes,
 * so indices and dates are resolved against the current x axis.
 */
#include <stdexcept>
#include <string>

#include "api/DrawingArgs.h"
#include "api/PlotterImpl.h"
#include "api/SettingsValidation.h"
#include "overlays/DrawingsJson.h"
#include "scene/RenderManager.h"
#include "widgets/CentralOpenGlWidget.h"
#include "widgets/PlotWrapperWidget.h"

namespace {

// An unset colour is the colour mode's font colour, as for hand-drawn lines.
glm::vec4 drawingColor(const Configs& configs, const std::optional<std::vector<float>>& color) {
    // Only the colour of the converted settings is read; the width 1.0 just fills the field before
    // it.
    return configs.convertToBackendDrawLineSettings(DrawLineSettings{1.0f, color}).color;
}

}  // namespace

// Reaches a subplot by position without making it active. The canvas's context is made current
// before the fed points are applied, the same order activeSubplot and activeRenderManager keep.
RenderManager& Plotter::Impl::renderManagerAt(int row, int col) {
    checkActiveSubplotExists(row, col);
    CentralOpenGlWidget& canvas = *subplots.at({row, col})->canvas;
    if (canvas.renderManager() == nullptr) {
        throw std::runtime_error("The subplot has no OpenGL canvas to draw into.");
    }
    canvas.makeCurrent();
    canvas.renderManager()->applyLiveFeed();
    return *canvas.renderManager();
}

// Callers finish all their checks before they come here, so a refused call has added nothing and
// asked for no frame.
int Plotter::Impl::addDrawing(RenderManager& renderManager, Drawing drawing) {
    const int id = renderManager.drawings().add(std::move(drawing));
    activeSubplot()->canvas->requestFrame();
    return id;
}

int Plotter::Impl::addPriceLine(double price, const PriceLineSettings& settings, int linkedSubplotIdx) {
    RenderManager& renderManager = activeRenderManager();
    Drawing line;
    line.kind = DrawingKind::PriceLine;
    line.band = utils_drawingBandIndex(linkedSubplotIdx, static_cast<int>(renderManager.bands().size()));
    if (!std::isfinite(price)) {
        throw std::invalid_argument("The price of a price line must be a finite number.");
    }
    checkPriceLineSettings(settings);
    // A price line has no x of its own: at a price of 101.5 both ends become {0, 101.5}.
    line.from = {0.0, price};
    line.to = line.from;
    line.color = drawingColor(activeSubplot()->configs, settings.color);
    line.width = settings.width;
    line.dashed = settings.dashed;
    line.text = settings.label;
    return addDrawing(renderManager, std::move(line));
}

int Plotter::Impl::addTrendLine(const DrawingPoint& from, const DrawingPoint& to, const DrawLineSettings& settings,
                                int linkedSubplotIdx) {
    RenderManager& renderManager = activeRenderManager();
    Drawing line;
    line.kind = DrawingKind::TrendLine;
    line.band = utils_drawingBandIndex(linkedSubplotIdx, static_cast<int>(renderManager.bands().size()));
    line.from = utils_drawingAnchor(from, renderManager.sharedXData(), "trend line start");
    line.to = utils_drawingAnchor(to, renderManager.sharedXData(), "trend line end");
    checkDrawLineSettings(settings);
    line.color = drawingColor(activeSubplot()->configs, settings.color);
    line.width = settings.lineWidth;
    return addDrawing(renderManager, std::move(line));
}

int Plotter::Impl::addNote(const DrawingPoint& at, const std::string& text, const NoteSettings& settings,
                           int linkedSubplotIdx) {
    RenderManager& renderManager = activeRenderManager();
    Drawing note;
    note.kind = DrawingKind::Note;
    note.band = utils_drawingBandIndex(linkedSubplotIdx, static_cast<int>(renderManager.bands().size()));
    note.from = utils_drawingAnchor(at, renderManager.sharedXData(), "note");
    note.to = note.from;
    checkNoteText(text);
    checkNoteSettings(settings);
    note.color = drawingColor(activeSubplot()->configs, settings.color);
    note.text = text;
    note.fontSize = settings.fontSize;
    return addDrawing(renderManager, std::move(note));
}

void Plotter::Impl::removeDrawing(int id) {
    // remove reports whether the set held the id, so an unknown one throws before a frame is asked
    // for.
    if (!activeRenderManager().drawings().remove(id)) {
        throw std::invalid_argument("The active subplot has no drawing with id " + std::to_string(id) + ".");
    }
    activeSubplot()->canvas->requestFrame();
}

void Plotter::Impl::clearDrawings() {
    activeRenderManager().drawings().clear();
    activeSubplot()->canvas->requestFrame();
}

std::string Plotter::Impl::saveDrawings(int row, int col) {
    const RenderManager& renderManager = renderManagerAt(row, col);
    std::vector<Drawing> drawings;
    for (const DrawingSet::Entry& entry : renderManager.drawings().entries()) {
        drawings.push_back(entry.drawing);
    }
    return utils_drawingsToJson(drawings, renderManager.sharedXData());
}

void Plotter::Impl::loadDrawings(std::string_view json, int row, int col) {
    RenderManager& renderManager = renderManagerAt(row, col);
    // The whole text is parsed into a separate list first. If that throws, replaceAll is not
    // reached and the subplot keeps the drawings it had.
    std::vector<Drawing> drawings = utils_drawingsFromJson(json, renderManager.sharedXData(),
                                                           static_cast<int>(renderManager.bands().size()));
    renderManager.drawings().replaceAll(std::move(drawings));
    subplots.at({row, col})->canvas->requestFrame();
}
