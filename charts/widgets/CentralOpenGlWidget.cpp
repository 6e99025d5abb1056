/*
 * Runs one chart canvas: events are kept as held input and read-outs, and a frame is painted from
 * that state when the surface asks for one. Handlers mostly change state, queue work or request a
 * frame; paintFrame then runs the queue, applies drag and key motion, paints the scene and lays
 * the overlay on top. The scene lives between initializeScene and releaseScene, which need its GL
 * context current, so code reached from events has to allow for a null scene. Linked canvases
 * exchange x views and hover positions through their group.
 */
#include "widgets/CentralOpenGlWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLVersionFunctionsFactory>
#include <QResizeEvent>
#include <QScreen>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <utility>

#include "settings/Configs.h"
#include "scene/RenderManager.h"
#include "widgets/CanvasChoice.h"
#include "widgets/CanvasSurface.h"
#include "widgets/GlWidgetSurface.h"
#include "widgets/GlWindowSurface.h"
#include "widgets/Guarded.h"
#include "widgets/SceneLayer.h"
#include "widgets/SurfaceFormat.h"
#include "widgets/XLinkGroup.h"

namespace {

constexpr int kStartupAnimationMs = 500;
// Frames keep coming a little after a release, so the last motion is shown.
constexpr int kReleaseAnimationMs = 750;

// Events built by other code (tests, embedding hosts) may carry any
// coordinates, and rounding one beyond int's range is undefined: positions
// are held to far outside any screen, NaN and infinities to the origin.
constexpr double kFarOutside = 1 << 24;

// Rounds after bounding: 12.6 becomes 13, NaN becomes 0 and 1e12 becomes 16777216.
QPoint eventPoint(QPointF position) {
    const auto bounded = [](double v) { return std::isfinite(v) ? std::clamp(v, -kFarOutside, kFarOutside) : 0.0; };
    return {static_cast<int>(std::lround(bounded(position.x()))), static_cast<int>(std::lround(bounded(position.y())))};
}

}  // namespace

// The driver gets callbacks instead of the surface itself, because the surface is created last: a
// frame requested earlier in the constructor would find none.
CentralOpenGlWidget::CentralOpenGlWidget(QWidget* parent, const Configs& configs)
    : QWidget(parent),
      canvasConfigs(configs),
      lineSettings(configs.drawLineSettings),
      overlayPainter(configs),
      driver([this] { surface->requestFrame(); },
             [this] {
                 // Looked up whenever the driver asks, so a window moved to another display is
                 // followed; 0.0 means there is no display to ask.
                 const QScreen* display = screen();
                 return display != nullptr ? display->refreshRate() : 0.0;
             }) {
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt reports moves only while a button is down, and the hover read-outs
    // would stand still.
    setAttribute(Qt::WA_MouseTracking, true);
    connect(this, &CentralOpenGlWidget::frameShown, this, [this] { driver.frameShown(); });
    // Last: a native window's surface builds the scene at once, with every
    // member above in place.
    const bool softwareRasteriser =
        utils_isSoftwareRasteriser(utils_openGlRenderer(QSurfaceFormat::defaultFormat()));
    if (utils_resolveCanvasKind(configs.plotOptions.canvas, std::getenv("VEXMIRA_CANVAS"), softwareRasteriser) ==
        CanvasKind::nativeWindow) {
        surface = new GlWindowSurface(*this);
    } else {
        surface = new GlWidgetSurface(*this);
    }
    surface->widget().setGeometry(rect());
}

CentralOpenGlWidget::~CentralOpenGlWidget() {
    // Comes first, so that the group no longer reaches this canvas once its surface and scene are
    // gone.
    XLinkGroup::unlink(*this);
    // The surface releases the scene with its own context current, before
    // the members the scene refers to go.
    delete &surface->widget();
}

QOpenGLContext* CentralOpenGlWidget::context() const { return surface->context(); }

void CentralOpenGlWidget::makeCurrent() { surface->makeCurrent(); }

void CentralOpenGlWidget::doneCurrent() { surface->doneCurrent(); }

void CentralOpenGlWidget::requestFrame() { driver.requestFrame(); }

void CentralOpenGlWidget::sceneChanged() { requestFrame(); }

QImage CentralOpenGlWidget::grabFramebuffer() { return surface->grabFrame(); }

bool CentralOpenGlWidget::framesInWidgetRender() const { return surface->framesInWidgetRender(); }

bool CentralOpenGlWidget::onNativeWindow() const { return dynamic_cast<GlWindowSurface*>(surface) != nullptr; }

void CentralOpenGlWidget::resizeEvent(QResizeEvent* event) {
    // The surface's widget gets its new size before canvasResized tells the scene and the frame
    // buffer to follow.
    surface->widget().setGeometry(rect());
    surface->canvasResized();
    QWidget::resizeEvent(event);
}

// The top-level window, not the subplot window the canvas is a child of:
// sizes measured against it are comparable between the subplots of a grid.
QSize CentralOpenGlWidget::getMainwindowSize() const { return window()->size(); }

void CentralOpenGlWidget::setCrosshairSettings(const CrosshairSettings& settings) {
    // The conversion runs before anything is stored: if it throws, the old settings stay and no
    // frame is requested.
    overlayPainter.setCrosshairSettings(canvasConfigs.convertToCrosshairSettings(settings));
    requestFrame();
}

void CentralOpenGlWidget::setHoverValueSettings(const HoverValueSettings& settings) {
    overlayPainter.setHoverValueSettings(canvasConfigs.convertBackendHoverValueSettings(settings));
    requestFrame();
}

// Requests no frame, as the settings are read later: when a queued line start runs or a press
// reaches the drawing editor.
void CentralOpenGlWidget::setDrawLineSettings(const DrawLineSettings& settings) {
    lineSettings = canvasConfigs.convertToBackendDrawLineSettings(settings);
}

// The settings are converted at once, so a failure there reaches the caller, but the legend is set
// at the start of the next frame, when there is a scene and its context is current. The closure
// owns the entries until then. The index has to name a band of the scene by that time.
void CentralOpenGlWidget::setLegend(LegendEntries entries, int linkedSubplotIdx, LegendSettings settings) {
    const BackendLegendSettings converted = canvasConfigs.convertBackendLegendSettings(std::move(settings));
    driver.queue([this, entries = std::move(entries), converted, linkedSubplotIdx] {
        scene->band(static_cast<std::size_t>(linkedSubplotIdx)).setLegend(entries, converted);
    });
}

void CentralOpenGlWidget::setDensityScale(double scale) {
    if (scale == frameDensityScale) {
        return;
    }
    // Stored before the surface is told, because metric() reads it for the pixel ratio the new
    // frame buffer is sized by.
    frameDensityScale = scale;
    surface->canvasResized();
}

// Qt reads a widget's pixel ratio through here, as a whole number and in a fixed-point form that
// keeps fractions. Both are scaled: at a screen ratio of 1 and a scale of 1.5 the whole form
// rounds to 2, while the fixed-point 65536 becomes 98304, which is exactly 1.5.
int CentralOpenGlWidget::metric(PaintDeviceMetric metric) const {
    const int screenValue = QWidget::metric(metric);
    if (metric == PdmDevicePixelRatio || metric == PdmDevicePixelRatioScaled) {
        return static_cast<int>(std::lround(screenValue * frameDensityScale));
    }
    return screenValue;
}

void CentralOpenGlWidget::initializeScene(QOpenGLContext& context) {
    // A scene still here belongs to another context: deleting it now would
    // delete names of the new context. Its surface should have released it.
    if (scene != nullptr) {
        std::cerr << "The canvas's previous scene was not released with its own context; its GL objects are "
                     "left to that context."
                  << std::endl;
        (void)scene.release();
        (void)sceneLayer.release();
    }
    // The plotter checked at construction that 3.3 core is available; should
    // the table still be missing, the canvas stays blank instead of crashing.
    glFunctions = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Core>(&context);
    if (glFunctions == nullptr || !glFunctions->initializeOpenGLFunctions()) {
        // Function table and scene are missing together: resizeScene tests only the scene before
        // it uses the table.
        glFunctions = nullptr;
        std::cerr << "OpenGL 3.3 core functions are not available; the canvas stays blank." << std::endl;
        return;
    }
    scene = std::make_unique<RenderManager>(*this, canvasConfigs, *glFunctions);
    sceneLayer = std::make_unique<SceneLayer>(*glFunctions);

    // The driver gets a question, not an answer: whether a motion key is held is looked up when it
    // asks, since that may change while the animation runs.
    driver.repaintForAWhile(kStartupAnimationMs, [this] { return inputs.motionKeyHeld(); });
}

// Needs the scene's own context current, as GL names are deleted here. The layer and the scene go
// before the pointer to the function table both were built with.
void CentralOpenGlWidget::releaseScene() {
    sceneLayer.reset();
    scene.reset();
    glFunctions = nullptr;
}

// Takes device pixels, not the widget's logical ones: at a pixel ratio of 2, a canvas of 800 by
// 600 comes in as 1600 by 1200.
void CentralOpenGlWidget::resizeScene(QSize devicePixels) {
    if (scene == nullptr) {
        return;
    }
    scene->updateWindowSize(devicePixels.width(), devicePixels.height());
    glFunctions->glViewport(0, 0, devicePixels.width(), devicePixels.height());
}

// Dereferences the scene, so it may run only where one exists; paintFrame checks that before it
// calls this.
void CentralOpenGlWidget::applyDragStep() {
    // The last position an event reported: frames read no pointer of the
    // display, so a drag follows its canvas's own events only.
    const std::optional<DragStep> step = inputs.dragStep(readOuts.mouse);
    if (!step) {
        return;
    }
    const auto& bands = scene->bands();
    for (std::size_t i = 0; i < bands.size(); ++i) {
        // x moves in every band, y only in the band the drag was pressed in unless the y axes are
        // linked. A drag that wanders over another band therefore keeps moving the y of the first.
        const bool alsoY = scene->canvasState().yAxesLinked() || static_cast<int>(i) == pressedSubplotIdx;
        if (step->pan) {
            bands[i]->panByDrag(step->dx, step->dy, alsoY);
        } else {
            bands[i]->zoomByDrag(step->dx, step->dy, alsoY);
        }
    }
}

// Steps y in the band under the mouse and x in every band. Unlike a drag, held keys follow the
// mouse: once it enters another band, that band's y moves from the next frame on.
void CentralOpenGlWidget::applyKeyStep() {
    if (const HeldMotion y = inputs.yMotion(); y.any()) {
        if (LinkedSubplot* hovered = bandAt(readOuts.hoveredBand)) {
            hovered->stepY(y);
        }
    }
    if (const HeldMotion x = inputs.xMotion(); x.any()) {
        for (const auto& band : scene->bands()) {
            band->stepX(x);
        }
    }
}

void CentralOpenGlWidget::paintFrame(QPaintDevice& overlay, bool targetKeepsLastFrame) {
    if (scene == nullptr) {
        return;
    }
    sceneLayer->beginFrame(targetKeepsLastFrame);
    // Runs after the check for a scene and before the motion, so queued changes find their bands
    // and already show in this frame.
    driver.runQueued();
    utils_runGuarded("Frame", [this] {
        applyDragStep();
        applyKeyStep();
        // After the motion and before the painting, so linked canvases are sent the view as this
        // frame's input left it.
        shareViewIfMoved();
        driver.paintScene(*scene, *sceneLayer, readOuts.mouseInCanvas && !inputs.dragging());
    });
    // The view may have moved under a mouse held still (wheel, drag, keys, a
    // reset, the y fit): the read-outs show what lies under it now.
    if (readOuts.mouseInCanvas) {
        utils_runGuarded("Read-out", [this] { readOutUnderMouse(); });
    }
    utils_runGuarded("Overlay", [&] {
        const std::vector<BandScreen> screens = bandScreens();
        std::optional<std::pair<int, std::string>> followed;
        if (!readOuts.mouseInCanvas && readOuts.followedIndex) {
            followed = followedLine();
        }
        // What the overlay covers is copied back from the scene layer before
        // the next overlay-only frame paints.
        sceneLayer->overlaid(overlayPainter.paint(overlay, readOuts,
                                                  {screens, scene->drawings(), bandWithPlots(readOuts.hoveredBand),
                                                   followed, yAxisStripPx()}),
                             overlay.devicePixelRatio());
    });
}

// Without a scene the layout is worked out from the widget and the configured margins, so mouse
// positions can be converted at any time. The widget's size is logical and is multiplied by the
// ratio first: 800 by 600 at 1.5 gives 1200 by 900.
CanvasLayout CentralOpenGlWidget::layout() const {
    if (scene != nullptr) {
        return scene->viewport().layout();
    }
    const double ratio = devicePixelRatio();
    return CanvasLayout({width() * ratio, height() * ratio, ratio,
                         static_cast<double>(canvasConfigs.plotOptions.yAxisMarginPx),
                         static_cast<double>(canvasConfigs.plotOptions.xAxisMarginPx),
                         canvasConfigs.plotOptions.yAxisOnRight});
}

// May be called only while followedIndex holds a value, which paintFrame makes sure of. None also
// comes back when no band has plots.
std::optional<std::pair<int, std::string>> CentralOpenGlWidget::followedLine() const {
    const std::vector<LinkedSubplot*> bands = bandsWithPlots();
    if (bands.empty()) {
        return std::nullopt;
    }
    const LinkedSubplot& band = *bands.front();
    const double proportion = band.xProportionOfIndex(*readOuts.followedIndex);
    // Written as a negated range so that NaN, which fails both comparisons, is turned away as
    // well.
    if (!(proportion >= 0.0 && proportion < 1.0)) {
        return std::nullopt;  // off this view, or no view to place it in
    }
    const CanvasLayout canvas = layout();
    const DeviceRect plot = canvas.plotRect();
    // The layout is in device pixels and the overlay in logical ones: a plot starting at 100 and
    // 1200 wide, a proportion of 0.25 and a ratio of 2 give (100 + 300) / 2 = 200.
    const double x = (plot.left + proportion * plot.width) / canvas.pixelRatio();
    return std::pair{static_cast<int>(std::floor(x)), band.xLabelUnderMouse(proportion)};
}

// The first band with plots speaks for the canvas, since drags, keys and the wheel move x in all
// of them alike.
std::optional<std::pair<double, double>> CentralOpenGlWidget::viewIndices() const {
    const std::vector<LinkedSubplot*> bands = bandsWithPlots();
    if (bands.empty()) {
        return std::nullopt;
    }
    return bands.front()->viewInDataIndices();
}

// Sends the view on only when this canvas's own input may have moved it. Without that test, a view
// taken over from the group would be sent back, and linked canvases could go on answering each
// other.
void CentralOpenGlWidget::shareViewIfMoved() {
    const bool inputLeads = inputMovedView || inputs.dragging() || inputs.motionKeyHeld();
    // Cleared before the early return, so input from a time without a group does not count as
    // leading once there is one.
    inputMovedView = false;
    if (xLinks == nullptr || !inputLeads) {
        return;
    }
    const std::optional<std::pair<double, double>> view = viewIndices();
    // sharedView is the view last sent or received, so a drag or key held without moving x sends
    // nothing again.
    if (view && view != sharedView) {
        sharedView = view;
        xLinks->shareView(*this, view->first, view->second);
    }
}

// Sends the view at once, without asking whether input moved it or whether the same view was sent
// before.
void CentralOpenGlWidget::leadLinkedView() {
    if (const std::optional<std::pair<double, double>> view = viewIndices(); view && xLinks != nullptr) {
        sharedView = view;
        xLinks->shareView(*this, view->first, view->second);
    }
}

void CentralOpenGlWidget::followView(double left, double right) {
    for (LinkedSubplot* band : bandsWithPlots()) {
        band->showDataIndices(left, right);
    }
    // Noted as already shared, so input here that leaves x as it is does not send the same view
    // back.
    sharedView = std::pair{left, right};
    requestFrame();
}

// The position travels as a data index, which each linked canvas places in its own view. No index
// is sent when the mouse is away, beside the plotting columns or on a canvas without plots, and
// that takes the followed crosshair off again.
void CentralOpenGlWidget::shareHover() {
    if (xLinks == nullptr) {
        return;
    }
    std::optional<double> index;
    const std::vector<LinkedSubplot*> bands = bandsWithPlots();
    if (readOuts.mouseInCanvas && readOuts.overPlotColumns() && !bands.empty()) {
        index = bands.front()->dataIndexUnder(readOuts.xProportion);
    }
    xLinks->shareHover(*this, index);
}

void CentralOpenGlWidget::followHover(std::optional<double> index) {
    // Two empty values count as equal too, so a mouse moving outside the plotting columns of the
    // linked canvas costs no frames here.
    if (index == readOuts.followedIndex) {
        return;
    }
    readOuts.followedIndex = index;
    // The followed crosshair is drawn over the scene, which stays as it is.
    driver.requestOverlayFrame();
}

YMousePositionInfo CentralOpenGlWidget::getYMousePositionInfo(double widgetY) const {
    if (scene == nullptr) {
        return {};
    }
    const double inPlotting = layout().yShareAt(widgetY);
    const auto& bands = scene->bands();
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const double start = bands[i]->startProportion();
        const double bandHeight = bands[i]->heightProportion();
        // Both comparisons are strict, so a position exactly on a boundary belongs to no band and
        // the default answer comes back. Inside, the height is rescaled to the band: a band
        // starting at 0.25 with height 0.5 and a mouse at 0.4 give 0.15 / 0.5 = 0.3.
        if (inPlotting > start && inPlotting < start + bandHeight) {
            return {(inPlotting - start) / bandHeight, static_cast<int>(i)};
        }
    }
    return {};
}

double CentralOpenGlWidget::getXMousePositionAsProportion(double widgetX) const {
    return layout().xProportionAt(widgetX);
}

// The scene can have grown the strip past the configured margin, so its figure is used as soon as
// there is one.
int CentralOpenGlWidget::yAxisStripPx() const {
    return scene != nullptr ? scene->canvasState().yAxisStripPx() : canvasConfigs.plotOptions.yAxisMarginPx;
}

// For callers that cannot go on without a band: it throws where bandAt answers null.
LinkedSubplot& CentralOpenGlWidget::hoveredLinkedSubplot() const {
    if (LinkedSubplot* band = bandAt(readOuts.hoveredBand)) {
        return *band;
    }
    throw std::out_of_range("No linked subplot is under the mouse.");
}

// Answers one entry for each band, a default one where there are no plots, because callers pick
// entries by band index; leaving empty bands out would shift the rest.
std::vector<BandScreen> CentralOpenGlWidget::bandScreens() const {
    std::vector<BandScreen> screens;
    if (scene == nullptr) {
        return screens;
    }
    const CanvasLayout canvas = layout();
    const double ratio = canvas.pixelRatio();
    for (const auto& band : scene->bands()) {
        BandScreen screen;
        if (band->hasPlots()) {
            const DeviceRect rect = canvas.bandRect(band->startProportion(), band->heightProportion());
            // From device pixels to logical ones, the unit of mouse events and of the overlay.
            screen.left = rect.left / ratio;
            screen.top = rect.top / ratio;
            screen.width = rect.width / ratio;
            screen.height = rect.height / ratio;
            const Camera& view = band->view();
            screen.viewLeft = view.left;
            screen.viewRight = view.right;
            screen.viewBottom = view.bottom;
            screen.viewTop = view.top;
            screen.yScale = band->yScale();
            screen.xDelta = band->plots().getDelta();
        }
        screens.push_back(screen);
    }
    return screens;
}

// Answers null for -1, for an index past the last band and without a scene, so an index remembered
// from an earlier event can be passed in unchecked. The band stays owned by the scene.
LinkedSubplot* CentralOpenGlWidget::bandAt(int index) const {
    if (scene == nullptr || index < 0 || index >= static_cast<int>(scene->bands().size())) {
        return nullptr;
    }
    return scene->bands()[static_cast<std::size_t>(index)].get();
}

// The closures read the band, the values under the mouse and the settings when
// they run at the start of the next frame, so they use the latest mouse move.
void CentralOpenGlWidget::handleDrawModeClick() {
    // The band comes from the click's answer, not from pressedSubplotIdx, and is copied into the
    // closure because another press may change the member before the next frame.
    const LineDrawClicks::Click click = lineClicks.click(pressedSubplotIdx);
    if (click.step == LineDrawClicks::Step::start) {
        driver.queue([this, bandIndex = click.band] {
            if (LinkedSubplot* band = bandAt(bandIndex)) {
                band->startLineDraw(readOuts.xValue, readOuts.yValue, lineSettings);
            }
        });
    } else {
        driver.queue([this, bandIndex = click.band] {
            if (LinkedSubplot* band = bandAt(bandIndex)) {
                band->endLineDraw();
            }
        });
    }
}

void CentralOpenGlWidget::moveDrawLine() {
    driver.queue([this] {
        if (LinkedSubplot* band = bandAt(readOuts.hoveredBand)) {
            band->mouseMoveLineDrawA(readOuts.xValue, readOuts.yValue);
        }
    });
}

LinkedSubplot* CentralOpenGlWidget::bandWithPlots(int index) const {
    LinkedSubplot* band = bandAt(index);
    return band != nullptr && band->hasPlots() ? band : nullptr;
}

// In the scene's order, and empty without a scene, so callers can loop over the answer without a
// check of their own.
std::vector<LinkedSubplot*> CentralOpenGlWidget::bandsWithPlots() const {
    std::vector<LinkedSubplot*> bands;
    if (scene != nullptr) {
        for (const auto& band : scene->bands()) {
            if (band->hasPlots()) {
                bands.push_back(band.get());
            }
        }
    }
    return bands;
}

void CentralOpenGlWidget::apply(const std::vector<CanvasCommand>& commands) {
    LinkedSubplot* underCursor = bandWithPlots(readOuts.hoveredBand);
    for (const CanvasCommand command : commands) {
        // With no band with plots under the mouse, this command and toggleGridlines fall through
        // to the last branch, where utils_viewCommandOf answers none and nothing happens.
        if (command == CanvasCommand::cyclePlotType && underCursor != nullptr) {
            underCursor->cycleCandlestickLook();
        } else if (command == CanvasCommand::toggleGridlines && underCursor != nullptr) {
            underCursor->toggleGridlines();
        } else if (command == CanvasCommand::cyclePopupPlot) {
            ++readOuts.popupPlotCycle;
        } else if (const std::optional<ViewCommand> view = utils_viewCommandOf(command)) {
            for (LinkedSubplot* band : bandsWithPlots()) {
                // The right button's state goes along because a zoom switch let go in the middle
                // of a right drag stays in force until that drag ends; mouseReleaseEvent then
                // leaves the mode.
                band->apply(*view, inputs.rightHeld());
            }
        }
    }
}

void CentralOpenGlWidget::keyPressEvent(QKeyEvent* event) {
    utils_runGuarded("Key press", [&] {
        const int key = event->key();
        const Qt::KeyboardModifiers modifiers = event->modifiers();
        // The drawing editor is asked first. A key it takes never reaches inputs, so it neither
        // counts as held nor triggers a command.
        if (scene != nullptr && drawingEditor.key(scene->drawings(), key, modifiers.testFlag(Qt::ControlModifier),
                                                  modifiers.testFlag(Qt::ShiftModifier))) {
            requestFrame();
            return;
        }
        const std::vector<CanvasCommand> commands = inputs.keyPressed(key, modifiers.testFlag(Qt::ControlModifier));
        // Set for every key, as a reset moves the view without any motion key held;
        // shareViewIfMoved still compares the views before it sends one.
        inputMovedView = true;
        if (CanvasInput::isMotionKey(key)) {
            driver.repaintWhileKeysHeld();
        }
        apply(commands);
        // The base handler leaves the key unaccepted, so parent widgets get to see it as well.
        QWidget::keyPressEvent(event);
        requestFrame();
    });
}

void CentralOpenGlWidget::keyReleaseEvent(QKeyEvent* event) {
    utils_runGuarded("Key release", [&] {
        const std::vector<CanvasCommand> commands = inputs.keyReleased(event->key());
        driver.markSceneStale();
        // Waits for the last key: letting go of one of two held motion keys must not stop the
        // frames the other still needs.
        if (!inputs.anyKeyHeld()) {
            driver.stopRepainting();
        }
        apply(commands);
        QWidget::keyReleaseEvent(event);
    });
}

void CentralOpenGlWidget::wheelEvent(QWheelEvent* event) {
    utils_runGuarded("Wheel", [&] {
        // Brings the band and the proportions up to this event's position, as the zoom below works
        // from them and no move may have come before.
        followMouse(eventPoint(event->position()));
        LinkedSubplot* underCursor = bandWithPlots(readOuts.hoveredBand);
        // Over no band, or one without plots, the wheel zooms nothing, not even x in the other
        // bands.
        if (underCursor == nullptr) {
            return;
        }
        const double delta = event->angleDelta().y();
        inputMovedView = true;
        // The axis given no proportion is the one left alone: y zooms in the band under the mouse,
        // x in every band with plots.
        if (inputs.held(KeyRole::wheelZoomsY)) {
            underCursor->wheelZoom(delta, std::nullopt, readOuts.yProportion);
        } else {
            for (LinkedSubplot* band : bandsWithPlots()) {
                band->wheelZoom(delta, readOuts.xProportion, std::nullopt);
            }
        }
        requestFrame();
        QWidget::wheelEvent(event);
    });
}

void CentralOpenGlWidget::mousePressEvent(QMouseEvent* event) {
    utils_runGuarded("Mouse press", [&] {
        // A drag starts where it was pressed, even with no move reported before.
        followMouse(eventPoint(event->position()));
        // The exact position: a press on a band boundary starts nothing.
        const YMousePositionInfo info = getYMousePositionInfo(event->position().y());
        // Presses in the x-axis strip, on a band boundary or over a band that
        // shows nothing yet start nothing.
        pressedSubplotIdx = bandWithPlots(info.subplotIdx) != nullptr ? info.subplotIdx : -1;
        if (pressedSubplotIdx == -1) {
            return;
        }
        if (event->button() == Qt::LeftButton) {
            if (inputs.held(KeyRole::drawMode)) {
                handleDrawModeClick();  // a draw-mode click, not a drag
                requestFrame();
                return;
            }
            // The index names a band with plots at this point, and the list has an entry for each
            // band, so at() finds it.
            const BandScreen screen = bandScreens().at(static_cast<std::size_t>(pressedSubplotIdx));
            const QPointF at = event->position();
            if (drawingEditor.press(scene->drawings(), pressedSubplotIdx, screen, at.x(), at.y(),
                                    inputs.held(KeyRole::drawingHandle),
                                    {lineSettings.color, lineSettings.lineWidth})) {
                requestFrame();  // the drawings take the press: no pan
                return;
            }
            // Recorded only after both early returns: a button marked as held for a click on a
            // drawing would make the following frames pan.
            inputs.buttonPressed(Qt::LeftButton);
        }
        if (event->button() == Qt::RightButton) {
            inputs.buttonPressed(Qt::RightButton);
            const double xProportion = getXMousePositionAsProportion(event->position().x());
            // Each band learns where the press was before a frame's drag step calls zoomByDrag on
            // it. The height is the share within the pressed band, handed to the others too.
            for (LinkedSubplot* band : bandsWithPlots()) {
                band->grabView(xProportion, info.proportion);
            }
        }
        // Both read-outs hide from the press on and come back with a release that leaves no button
        // dragging.
        readOuts.popupVisible = false;
        readOuts.crosshairVisible = false;
        QWidget::mousePressEvent(event);
    });
}

void CentralOpenGlWidget::mouseReleaseEvent(QMouseEvent* event) {
    utils_runGuarded("Mouse release", [&] {
        // Asked before buttonReleased, which clears the flag this reads.
        const bool rightDragEnds = event->button() == Qt::RightButton && inputs.rightHeld();
        // Whatever keys are held now: a drag that outlives its button would
        // pan on with every frame.
        inputs.buttonReleased(event->button());
        if (rightDragEnds) {
            // Every band took the zoom-switch key's press, so every band
            // leaves the switched mode the key's release left on for the drag.
            for (LinkedSubplot* band : bandsWithPlots()) {
                band->leaveZoomSwitchedMode();
            }
        }
        if (event->button() == Qt::LeftButton && scene != nullptr && drawingEditor.dragging()) {
            drawingEditor.release(scene->drawings());
        }
        // With both buttons down, the first release leaves the other drag running, and the
        // read-outs stay hidden until the second.
        readOuts.popupVisible = !inputs.dragging();
        readOuts.crosshairVisible = !inputs.dragging();
        driver.repaintForAWhile(kReleaseAnimationMs, [this] { return inputs.motionKeyHeld(); });
        QWidget::mouseReleaseEvent(event);
    });
}

// The order counts: the read-outs are worked out from the stored position, and shareHover sends
// the proportion they have just set.
void CentralOpenGlWidget::followMouse(QPoint position) {
    readOuts.mouseInCanvas = true;
    readOuts.mouse = position;
    readOutUnderMouse();
    shareHover();
}

// Works from the stored position alone, so a frame can run it again without a new event. The band
// and the proportions come first, because the values are then read from that band's view at those
// proportions.
void CentralOpenGlWidget::readOutUnderMouse() {
    const YMousePositionInfo info = getYMousePositionInfo(readOuts.mouse.y());
    readOuts.hoveredBand = info.subplotIdx;
    readOuts.xProportion = getXMousePositionAsProportion(readOuts.mouse.x());
    readOuts.yProportion = info.proportion;
    if (const LinkedSubplot* band = bandWithPlots(readOuts.hoveredBand)) {
        readOuts.yValue = band->view().getYValueUnderMouse(readOuts.yProportion);
        readOuts.xValue = band->view().getXValueUnderMouse(readOuts.xProportion);
        readOuts.xLabel = band->xLabelUnderMouse(readOuts.xProportion);
        readOuts.dataIndex = band->view().tickIndexUnderMouse(readOuts.xProportion);
    }
}

void CentralOpenGlWidget::mouseMoveEvent(QMouseEvent* event) {
    utils_runGuarded("Mouse move", [&] {
        followMouse(eventPoint(event->position()));
        if (inputs.held(KeyRole::drawMode)) {
            moveDrawLine();
        }
        // A moved drawing belongs to the scene, which has to be painted again. Any other move asks
        // for the overlay only, and the frame that follows still takes the drag step in
        // paintFrame.
        if (scene != nullptr && drawingEditor.dragging()) {
            drawingEditor.move(scene->drawings(), bandScreens(), event->position().x(), event->position().y());
            requestFrame();
        } else {
            driver.requestOverlayFrame();
        }
        QWidget::mouseMoveEvent(event);
    });
}

void CentralOpenGlWidget::enterEvent(QEnterEvent* event) {
    utils_runGuarded("Enter", [&] {
        // The pointer may rest where it entered: the read-outs start there,
        // not at a position left over from before.
        followMouse(eventPoint(event->position()));
        readOuts.popupVisible = true;
        readOuts.crosshairVisible = true;
        QWidget::enterEvent(event);
        driver.requestOverlayFrame();
    });
}

void CentralOpenGlWidget::leaveEvent(QEvent* event) {
    utils_runGuarded("Leave", [&] {
        readOuts.popupVisible = false;
        readOuts.crosshairVisible = false;
        // With no hovered band, keys pressed while the mouse is away no longer step y or change
        // the look of a band; x motion and view commands still reach the bands.
        readOuts.hoveredBand = -1;
        readOuts.mouseInCanvas = false;
        // Called after mouseInCanvas is cleared, so it sends no index and the crosshair on the
        // linked canvases goes.
        shareHover();
        driver.requestOverlayFrame();
        QWidget::leaveEvent(event);
    });
}

void CentralOpenGlWidget::focusOutEvent(QFocusEvent* event) {
    utils_runGuarded("Focus out", [&] {
        // Read before releaseEverything clears the buttons; afterwards it would be false in every
        // case.
        const bool wasDragging = inputs.dragging();
        inputs.releaseEverything();
        driver.stopRepainting();
        // Clears the zoom switch of a Control key whose release went elsewhere,
        // and the switched mode a drag kept.
        for (LinkedSubplot* band : bandsWithPlots()) {
            // Passes false because the right button has just been let go with everything else, so
            // no drag remains to keep the switched mode on.
            band->apply(ViewCommand::zoomSwitchOff, false);
        }
        if (wasDragging) {
            // The canvas's own record: a native window's pointer never
            // reaches the widget's under-mouse state.
            readOuts.popupVisible = readOuts.mouseInCanvas;
            readOuts.crosshairVisible = readOuts.mouseInCanvas;
        }
        requestFrame();
        QWidget::focusOutEvent(event);
    });
}
