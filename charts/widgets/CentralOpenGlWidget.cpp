#include "widgets/CentralOpenGlWidget.h"

#include <QCoreApplication>
#include <cstdlib>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLVersionFunctionsFactory>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <utility>

#include "settings/Configs.h"
#include "axes/YTickLabelText.h"
#include "core/FramePacing.h"
#include "scene/RenderManager.h"
#include "widgets/CanvasChoice.h"
#include "widgets/CanvasSurface.h"
#include "widgets/CrosshairPainter.h"
#include "widgets/DrawingTextPainter.h"
#include "widgets/GlWidgetSurface.h"
#include "widgets/GlWindowSurface.h"
#include "widgets/HoverValueFinder.h"
#include "widgets/SceneLayer.h"
#include "widgets/SurfaceFormat.h"
#include "widgets/ValuePopupPainter.h"
#include "widgets/XLinkGroup.h"

namespace {

constexpr int kFrameIntervalMs = 16;
// Held keys move the view a step per frame: a faster rate for smooth motion.
constexpr int kKeyFrameIntervalMs = 8;
constexpr int kStartupAnimationMs = 500;
// Frames keep coming a little after a release, so the last motion is shown.
constexpr int kReleaseAnimationMs = 750;
constexpr int kPopupOffMode = 2;
// Cursor travel a right drag may apply in one frame: a stalled frame must not
// turn into one huge zoom.
constexpr double kMaxRightDragPerFrame = 145.0;

bool anyHeld(const QHash<int, bool>& keys, std::initializer_list<int> codes) {
    return std::any_of(codes.begin(), codes.end(), [&](int code) { return keys.value(code); });
}

// Events built by other code (tests, embedding hosts) may carry any
// coordinates, and rounding one beyond int's range is undefined: positions
// are held to far outside any screen, NaN and infinities to the origin.
constexpr double kFarOutside = 1 << 24;

QPoint eventPoint(QPointF position) {
    const auto bounded = [](double v) { return std::isfinite(v) ? std::clamp(v, -kFarOutside, kFarOutside) : 0.0; };
    return {static_cast<int>(std::lround(bounded(position.x()))), static_cast<int>(std::lround(bounded(position.y())))};
}

// Qt cannot carry an exception through its event loop: a failing handler or
// frame step is reported and dropped, never allowed to end the process.
template <typename Body>
void runGuarded(const char* what, Body&& body) noexcept {
    try {
        body();
    } catch (const std::exception& e) {
        std::cerr << what << " failed: " << e.what() << std::endl;
    } catch (...) {
        std::cerr << what << " failed." << std::endl;
    }
}

}  // namespace

CentralOpenGlWidget::CentralOpenGlWidget(QWidget* parent, const Configs& configs)
    : QWidget(parent),
      configs(configs),
      crosshairSettings(configs.crosshairSettings),
      hoverValueSettings(configs.hoverValueSettings),
      drawLineSettings(configs.drawLineSettings),
      updateTimer(new QTimer(this)),
      pacedFrame(new QTimer(this)) {
    for (int key : {Qt::Key_W, Qt::Key_A, Qt::Key_S, Qt::Key_D, Qt::Key_Q, Qt::Key_E, Qt::Key_Z, Qt::Key_C, Qt::Key_M,
                    Qt::Key_Shift}) {
        keyStates.insert(key, false);
    }
    for (QChar letter : QStringLiteral("QWEASDZXC")) {
        motionKeys.append(letter.unicode());  // Qt's letter key codes are their upper-case characters
    }
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_MouseTracking, true);
    connect(updateTimer, &QTimer::timeout, this, [this] { requestFrame(); });
    pacedFrame->setSingleShot(true);
    pacedFrame->setTimerType(Qt::PreciseTimer);
    connect(pacedFrame, &QTimer::timeout, this, [this] { surface->requestFrame(); });
    connect(this, &CentralOpenGlWidget::frameShown, this, [this] { sinceFrameShown.restart(); });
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
    XLinkGroup::unlink(*this);
    // The surface releases the scene with its own context current, before
    // the members the scene refers to go.
    delete &surface->widget();
}

QOpenGLContext* CentralOpenGlWidget::context() const { return surface->context(); }

void CentralOpenGlWidget::makeCurrent() { surface->makeCurrent(); }

void CentralOpenGlWidget::doneCurrent() { surface->doneCurrent(); }

void CentralOpenGlWidget::requestFrame() {
    // Whoever asks may have changed what the scene draws: only moves of the
    // mouse ask for a frame of the overlay alone.
    sceneStale = true;
    askSurfaceForFrame();
}

void CentralOpenGlWidget::sceneChanged() { requestFrame(); }

void CentralOpenGlWidget::requestOverlayFrame() {
    overlayMoved = true;
    askSurfaceForFrame();
}

void CentralOpenGlWidget::askSurfaceForFrame() {
    if (pacedFrame->isActive()) {
        return;  // the frame waiting for its refresh shows this request's state too
    }
    const QScreen* display = screen();
    const double interval = utils_refreshIntervalMs(display != nullptr ? display->refreshRate() : 0.0);
    const int delay = sinceFrameShown.isValid()
                          ? utils_framePacingDelayMs(static_cast<double>(sinceFrameShown.elapsed()), interval)
                          : 0;
    if (delay > 0) {
        pacedFrame->start(delay);
    } else {
        surface->requestFrame();
    }
}

QImage CentralOpenGlWidget::grabFramebuffer() { return surface->grabFrame(); }

bool CentralOpenGlWidget::framesInWidgetRender() const { return surface->framesInWidgetRender(); }

bool CentralOpenGlWidget::onNativeWindow() const { return dynamic_cast<GlWindowSurface*>(surface) != nullptr; }

void CentralOpenGlWidget::resizeEvent(QResizeEvent* event) {
    surface->widget().setGeometry(rect());
    surface->canvasResized();
    QWidget::resizeEvent(event);
}

// The top-level window, not the subplot window the canvas is a child of:
// sizes measured against it are comparable between the subplots of a grid.
QSize CentralOpenGlWidget::getMainwindowSize() const { return window()->size(); }

void CentralOpenGlWidget::setCrosshairSettings(const CrosshairSettings& settings) {
    crosshairSettings = configs.convertToCrosshairSettings(settings);
    requestFrame();
}

void CentralOpenGlWidget::setHoverValueSettings(const HoverValueSettings& settings) {
    hoverValueSettings = configs.convertBackendHoverValueSettings(settings);
    requestFrame();
}

void CentralOpenGlWidget::setDrawLineSettings(const DrawLineSettings& settings) {
    drawLineSettings = configs.convertToBackendDrawLineSettings(settings);
}

void CentralOpenGlWidget::setLegend(LegendEntries entries, int linkedSubplotIdx, LegendSettings settings) {
    const BackendLegendSettings converted = configs.convertBackendLegendSettings(std::move(settings));
    pendingGlCalls.push_back([this, entries = std::move(entries), converted, linkedSubplotIdx] {
        renderManager->linkedSubplots[static_cast<std::size_t>(linkedSubplotIdx)]->setLegend(entries, converted);
    });
}

void CentralOpenGlWidget::setDensityScale(double scale) {
    if (scale == frameDensityScale) {
        return;
    }
    frameDensityScale = scale;
    surface->canvasResized();
}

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
    if (renderManager != nullptr) {
        std::cerr << "The canvas's previous scene was not released with its own context; its GL objects are "
                     "left to that context."
                  << std::endl;
        (void)renderManager.release();
        (void)sceneLayer.release();
    }
    // The plotter checked at construction that 3.3 core is available; should
    // the table still be missing, the canvas stays blank instead of crashing.
    glFunctions = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Core>(&context);
    if (glFunctions == nullptr || !glFunctions->initializeOpenGLFunctions()) {
        glFunctions = nullptr;
        std::cerr << "OpenGL 3.3 core functions are not available; the canvas stays blank." << std::endl;
        return;
    }
    renderManager = std::make_unique<RenderManager>(*this, configs, *glFunctions);
    sceneLayer = std::make_unique<SceneLayer>(*glFunctions);

    repaintForAWhile(kStartupAnimationMs);
}

void CentralOpenGlWidget::releaseScene() {
    sceneLayer.reset();
    renderManager.reset();
    glFunctions = nullptr;
}

void CentralOpenGlWidget::resizeScene(QSize devicePixels) {
    if (renderManager == nullptr) {
        return;
    }
    renderManager->updateWindowSize(devicePixels.width(), devicePixels.height());
    glFunctions->glViewport(0, 0, devicePixels.width(), devicePixels.height());
}

void CentralOpenGlWidget::runPendingGlCalls() {
    // Calls queued while draining run in the same drain. Each call leaves the
    // queue before it runs, so one that fails is reported once, not retried
    // every frame.
    while (!pendingGlCalls.empty()) {
        const std::function<void()> call = std::move(pendingGlCalls.front());
        pendingGlCalls.pop_front();
        try {
            call();
        } catch (const std::exception& e) {
            std::cerr << "Queued drawing call failed: " << e.what() << std::endl;
        }
    }
}

void CentralOpenGlWidget::applyDragStep() {
    if (!leftMousePressed && !rightMousePressed) {
        return;
    }
    // The last position an event reported: frames read no pointer of the
    // display, so a drag follows its canvas's own events only.
    const QPoint cursor = mousePos;
    if (!lastCursorPosValid) {
        lastCursorPos = cursor;  // the first frame of a drag only takes its bearings
        lastCursorPosValid = true;
    }
    double dx = cursor.x() - lastCursorPos.x();
    double dy = cursor.y() - lastCursorPos.y();
    lastCursorPos = cursor;
    if (!leftMousePressed) {
        const double length = std::hypot(dx, dy);
        if (length > kMaxRightDragPerFrame) {
            dx *= kMaxRightDragPerFrame / length;
            dy *= kMaxRightDragPerFrame / length;
        }
    }
    const auto& bands = renderManager->linkedSubplots;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const bool alsoY = renderManager->canvasState().yAxesLinked() || static_cast<int>(i) == pressedSubplotIdx;
        if (leftMousePressed) {
            bands[i]->camera.leftMouseMove(dx, dy, alsoY);
        } else {
            bands[i]->camera.rightMouseMove(dx, dy, alsoY);
        }
    }
}

void CentralOpenGlWidget::applyKeyStep() {
    const auto& bands = renderManager->linkedSubplots;
    const bool hovering = hoveredSubplotIdx >= 0 && hoveredSubplotIdx < static_cast<int>(bands.size());
    if (hovering && anyHeld(keyStates, {Qt::Key_W, Qt::Key_S, Qt::Key_Q, Qt::Key_E})) {
        bands[static_cast<std::size_t>(hoveredSubplotIdx)]->camera.processKeyboardPressY(keyStates);
    }
    if (anyHeld(keyStates, {Qt::Key_A, Qt::Key_D, Qt::Key_Z, Qt::Key_C})) {
        for (const auto& band : bands) {
            band->camera.processKeyboardPressX(keyStates);
        }
    }
}

void CentralOpenGlWidget::paintFrame(QPaintDevice& overlay) {
    if (renderManager == nullptr) {
        return;
    }
    if (!pendingGlCalls.empty()) {
        sceneStale = true;
    }
    runPendingGlCalls();
    runGuarded("Frame", [this] {
        applyDragStep();
        applyKeyStep();
        shareViewIfMoved();
        paintScene();
    });
    runGuarded("Drawing texts", [&] {
        sceneLayer->overlaid(
            DrawingTextPainter(bandScreens(), configs.plotOptions.yAxisOnRight).paint(overlay, renderManager->drawings),
            overlay.devicePixelRatio());
    });
    if (!mouseInCanvas && followedHoverIndex && crosshairSettings.on) {
        runGuarded("Linked crosshair", [&] { showFollowedCrosshair(overlay); });
    }
    // Before the mouse has entered there is no position to read out.
    if (!mouseInCanvas) {
        return;
    }
    // The view may have moved under a mouse held still (wheel, drag, keys, a
    // reset, the y fit): the read-outs show what lies under it now.
    runGuarded("Read-out", [this] { readOutUnderMouse(); });
    // Each read-out on its own: a popup that fails still leaves the crosshair.
    if (hoverPopupVisible && hoverValueSettings.mode != kPopupOffMode) {
        runGuarded("Value popup", [&] { showValuePopup(overlay); });
    }
    // Last, over the popup.
    if (crosshairVisible && crosshairSettings.on) {
        runGuarded("Crosshair", [&] { showCrosshairs(overlay); });
    }
}

void CentralOpenGlWidget::paintScene() {
    const QSize pixels(static_cast<int>(renderManager->viewport.getWindowWidth()),
                       static_cast<int>(renderManager->viewport.getWindowHeight()));
    const bool moved = std::exchange(overlayMoved, false);
    const bool stale = std::exchange(sceneStale, false);
    // Only the overlay moved: the scene as the last frame rendered it.
    if (moved && !stale && sceneLayer->holds(pixels, sceneKey())) {
        sceneLayer->compose();
        return;
    }
    renderManager->paint();
    // Kept only while the mouse moves over the chart, not for every frame of
    // a wheel or a drag: copying the frame costs a good part of rendering it.
    const bool dragging = leftMousePressed || rightMousePressed;
    if (moved && mouseInCanvas && !dragging) {
        sceneLayer->capture(pixels, sceneKey());
    } else {
        sceneLayer->forget();
    }
}

std::vector<double> CentralOpenGlWidget::sceneKey() const {
    std::vector<double> key;
    for (const auto& band : renderManager->linkedSubplots) {
        const Camera& camera = band->camera;
        key.insert(key.end(), {camera.left, camera.right, camera.bottom, camera.top, band->yStartProportion,
                               band->yHeightProportion});
    }
    key.push_back(renderManager->viewport.yMarginAsProportion());
    return key;
}

void CentralOpenGlWidget::showValuePopup(QPaintDevice& overlay) {
    const bool overPlotColumns = xMouseProportion >= 0.0 && xMouseProportion < 1.0;  // false for NaN too
    if (hoveredSubplotIdx == -1 || !overPlotColumns) {
        return;
    }
    std::string name;
    const HoverValue value = HoverValueFinder(*hoveredLinkedSubplot(), hoverValueSettings.mode)
                                 .find(dataIndexUnderMouse, xValueUnderMouse, yValueUnderMouse, popupPlotCycle, &name);
    if (value) {
        sceneLayer->overlaid(ValuePopupPainter(hoverValueSettings)
                                 .paint(overlay, mousePos, ValuePopupPainter::text(*value, QString::fromStdString(name))),
                             overlay.devicePixelRatio());
    }
}

QString CentralOpenGlWidget::yReadOut() const {
    const LinkedSubplot* band = bandWithPlots(hoveredSubplotIdx);
    if (band == nullptr) {
        return CrosshairPainter::yValueText(yValueUnderMouse);
    }
    const YAxisScale scale = band->yScale();
    if (scale.rule().labelForm() == YLabelForm::percent) {
        return QString::fromStdString(percentYValueLabel(yValueUnderMouse, 2));
    }
    return CrosshairPainter::yValueText(scale.valueOf(yValueUnderMouse));
}

void CentralOpenGlWidget::showCrosshairs(QPaintDevice& overlay) {
    sceneLayer->overlaid(CrosshairPainter(crosshairSettings, configs.plotOptions.xAxisMarginPx, yAxisStripPx())
                             .paint(overlay, mousePos, xLabelUnderMouse, yReadOut()),
                         overlay.devicePixelRatio());
}

std::optional<std::pair<double, double>> CentralOpenGlWidget::viewIndices() const {
    const std::vector<LinkedSubplot*> bands = bandsWithPlots();
    if (bands.empty() || !(bands.front()->plotData.getDelta() > 0.0)) {
        return std::nullopt;
    }
    const double delta = bands.front()->plotData.getDelta();
    return std::pair{bands.front()->camera.left / delta, bands.front()->camera.right / delta};
}

void CentralOpenGlWidget::shareViewIfMoved() {
    const bool inputLeads = inputMovedView || leftMousePressed || rightMousePressed || motionKeyHeld();
    inputMovedView = false;
    if (xLinks == nullptr || !inputLeads) {
        return;
    }
    const std::optional<std::pair<double, double>> view = viewIndices();
    if (view && view != sharedView) {
        sharedView = view;
        xLinks->shareView(*this, view->first, view->second);
    }
}

void CentralOpenGlWidget::leadLinkedView() {
    if (const std::optional<std::pair<double, double>> view = viewIndices(); view && xLinks != nullptr) {
        sharedView = view;
        xLinks->shareView(*this, view->first, view->second);
    }
}

void CentralOpenGlWidget::followView(double left, double right) {
    for (LinkedSubplot* band : bandsWithPlots()) {
        const double delta = band->plotData.getDelta();
        band->camera.left = left * delta;
        band->camera.right = right * delta;
    }
    sharedView = std::pair{left, right};
    requestFrame();
}

void CentralOpenGlWidget::shareHover() {
    if (xLinks == nullptr) {
        return;
    }
    std::optional<double> index;
    const bool overPlotColumns = xMouseProportion >= 0.0 && xMouseProportion < 1.0;
    const std::vector<LinkedSubplot*> bands = bandsWithPlots();
    if (mouseInCanvas && overPlotColumns && !bands.empty() && bands.front()->plotData.getDelta() > 0.0) {
        index = bands.front()->camera.getXValueUnderMouse(xMouseProportion) / bands.front()->plotData.getDelta();
    }
    xLinks->shareHover(*this, index);
}

void CentralOpenGlWidget::followHover(std::optional<double> index) {
    if (index == followedHoverIndex) {
        return;
    }
    followedHoverIndex = index;
    // The followed crosshair is drawn over the scene, which stays as it is.
    requestOverlayFrame();
}

void CentralOpenGlWidget::showFollowedCrosshair(QPaintDevice& overlay) {
    const std::vector<LinkedSubplot*> bands = bandsWithPlots();
    if (bands.empty()) {
        return;
    }
    const LinkedSubplot& band = *bands.front();
    const double viewWidth = band.camera.right - band.camera.left;
    const double proportion = (*followedHoverIndex * band.plotData.getDelta() - band.camera.left) / viewWidth;
    if (!(proportion >= 0.0 && proportion < 1.0)) {
        return;  // off this view, or no view to place it in
    }
    const int strip = yAxisStripPx();
    const double x = proportion * (width() - strip) + (configs.plotOptions.yAxisOnRight ? 0 : strip);
    sceneLayer->overlaid(CrosshairPainter(crosshairSettings, configs.plotOptions.xAxisMarginPx, strip)
                             .paintFollowed(overlay, static_cast<int>(std::floor(x)), band.xLabelUnderMouse(proportion)),
                         overlay.devicePixelRatio());
}

YMousePositionInfo CentralOpenGlWidget::getYMousePositionInfo(double widgetY) const {
    if (renderManager == nullptr || height() <= 0) {
        return {};
    }
    const double fromBottom = 1.0 - widgetY / height();
    const double stripShare = renderManager->viewport.yMarginAsProportion();
    if (stripShare >= 1.0) {
        return {};  // the x-axis strip fills the canvas
    }
    const double inPlotting = (fromBottom - stripShare) / (1.0 - stripShare);
    const auto& bands = renderManager->linkedSubplots;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const double start = bands[i]->yStartProportion;
        const double bandHeight = bands[i]->yHeightProportion;
        if (inPlotting > start && inPlotting < start + bandHeight) {
            return {(inPlotting - start) / bandHeight, static_cast<int>(i)};
        }
    }
    return {};
}

double CentralOpenGlWidget::getXMousePositionAsProportion(double x) const {
    // The strip is configured in logical pixels, the canvas size is in device pixels.
    const double ratio = devicePixelRatio();
    const double strip = yAxisStripPx() * ratio;
    const double width = renderManager != nullptr ? renderManager->viewport.getWindowWidth() : this->width() * ratio;
    if (!configs.plotOptions.yAxisOnRight) {
        x -= strip;
    }
    return x / (width - strip);
}

int CentralOpenGlWidget::yAxisStripPx() const {
    return renderManager != nullptr ? renderManager->canvasState().yAxisStripPx() : configs.plotOptions.yAxisMarginPx;
}

std::unique_ptr<LinkedSubplot>& CentralOpenGlWidget::hoveredLinkedSubplot() {
    if (renderManager == nullptr || hoveredSubplotIdx < 0) {
        throw std::out_of_range("No linked subplot is under the mouse.");
    }
    return renderManager->linkedSubplots.at(static_cast<std::size_t>(hoveredSubplotIdx));
}

std::vector<BandScreen> CentralOpenGlWidget::bandScreens() const {
    std::vector<BandScreen> screens;
    if (renderManager == nullptr) {
        return screens;
    }
    const double yStrip = yAxisStripPx();
    const double plotWidth = width() - yStrip;
    const double plotHeight = height() - configs.plotOptions.xAxisMarginPx;
    for (const auto& band : renderManager->linkedSubplots) {
        BandScreen screen;
        if (band->plotData.hasPlots()) {
            screen.left = configs.plotOptions.yAxisOnRight ? 0.0 : yStrip;
            screen.top = (1.0 - band->yStartProportion - band->yHeightProportion) * plotHeight;
            screen.width = plotWidth;
            screen.height = band->yHeightProportion * plotHeight;
            screen.viewLeft = band->camera.left;
            screen.viewRight = band->camera.right;
            screen.viewBottom = band->camera.bottom;
            screen.viewTop = band->camera.top;
            screen.yScale = band->yScale();
            screen.xDelta = band->plotData.getDelta();
        }
        screens.push_back(screen);
    }
    return screens;
}

bool CentralOpenGlWidget::anyButtonPressed() const {
    return std::any_of(keyStates.cbegin(), keyStates.cend(), [](bool held) { return held; });
}

bool CentralOpenGlWidget::drawModeActive() const { return keyStates.value(Qt::Key_M); }

void CentralOpenGlWidget::handleDrawModeClick() {
    if (drawClickCount == 0) {
        startDrawLine();
        drawClickCount = 1;
    } else {
        endDrawLine();
        drawClickCount = 0;
    }
}

LinkedSubplot* CentralOpenGlWidget::bandAt(int index) const {
    if (renderManager == nullptr || index < 0 || index >= static_cast<int>(renderManager->linkedSubplots.size())) {
        return nullptr;
    }
    return renderManager->linkedSubplots[static_cast<std::size_t>(index)].get();
}

// The closures read the band, the values under the mouse and the settings when
// they run at the start of the next frame, so they use the latest mouse move.
void CentralOpenGlWidget::startDrawLine() {
    // The line belongs to the band of its first click, wherever the second lands.
    drawingSubplotIdx = pressedSubplotIdx;
    pendingGlCalls.emplace_back([this, bandIndex = drawingSubplotIdx] {
        if (LinkedSubplot* band = bandAt(bandIndex)) {
            band->startLineDraw(xValueUnderMouse, yValueUnderMouse, drawLineSettings);
        }
    });
}

void CentralOpenGlWidget::moveDrawLine() {
    pendingGlCalls.emplace_back([this] {
        if (LinkedSubplot* band = bandAt(hoveredSubplotIdx)) {
            band->mouseMoveLineDrawA(xValueUnderMouse, yValueUnderMouse);
        }
    });
}

void CentralOpenGlWidget::endDrawLine() {
    pendingGlCalls.emplace_back([this, bandIndex = drawingSubplotIdx] {
        if (LinkedSubplot* band = bandAt(bandIndex)) {
            band->endLineDraw();
        }
    });
    drawingSubplotIdx = -1;
}

bool CentralOpenGlWidget::motionKeyHeld() const {
    return std::any_of(motionKeys.cbegin(), motionKeys.cend(), [this](int key) { return keyStates.value(key); });
}

LinkedSubplot* CentralOpenGlWidget::bandWithPlots(int index) const {
    if (renderManager == nullptr || index < 0 || index >= static_cast<int>(renderManager->linkedSubplots.size())) {
        return nullptr;
    }
    LinkedSubplot* band = renderManager->linkedSubplots[static_cast<std::size_t>(index)].get();
    return band->plotData.hasPlots() ? band : nullptr;
}

std::vector<LinkedSubplot*> CentralOpenGlWidget::bandsWithPlots() const {
    std::vector<LinkedSubplot*> bands;
    if (renderManager != nullptr) {
        for (const auto& band : renderManager->linkedSubplots) {
            if (band->plotData.hasPlots()) {
                bands.push_back(band.get());
            }
        }
    }
    return bands;
}

void CentralOpenGlWidget::repaintWhileKeysHeld() {
    // Also replaces a slower animation window that happens to be running, so
    // a held key moves the view at the same speed whenever it was pressed.
    if (!updateTimer->isActive() || updateTimer->interval() != kKeyFrameIntervalMs) {
        updateTimer->start(kKeyFrameIntervalMs);
    }
}

void CentralOpenGlWidget::repaintForAWhile(int milliseconds) {
    if (updateTimer->isActive()) {
        return;
    }
    updateTimer->start(kFrameIntervalMs);
    QTimer::singleShot(milliseconds, this, [this] {
        // A key pressed during the window keeps moving the view after it.
        if (!motionKeyHeld()) {
            updateTimer->stop();
        }
    });
}

void CentralOpenGlWidget::keyPressEvent(QKeyEvent* event) {
    runGuarded("Key press", [&] {
        const int key = event->key();
        const Qt::KeyboardModifiers modifiers = event->modifiers();
        if (renderManager != nullptr &&
            drawingEditor.key(renderManager->drawings, key, modifiers.testFlag(Qt::ControlModifier),
                              modifiers.testFlag(Qt::ShiftModifier))) {
            requestFrame();
            return;
        }
        keyStates.insert(key, true);
        inputMovedView = true;
        if (motionKeys.contains(key)) {
            repaintWhileKeysHeld();
        }
        // The held state, not the event's key: an auto-repeated press of any
        // key repeats these while R, Enter or G is held.
        LinkedSubplot* underCursor = bandWithPlots(hoveredSubplotIdx);
        if (keyStates.value(Qt::Key_R)) {
            for (LinkedSubplot* band : bandsWithPlots()) {
                band->camera.resetXAxis();
                band->camera.resetYAxis();
            }
        }
        if (underCursor != nullptr && (keyStates.value(Qt::Key_Enter) || keyStates.value(Qt::Key_Return))) {
            underCursor->plotData.cycleCandlestickPlotType();
        }
        if (underCursor != nullptr && keyStates.value(Qt::Key_G)) {
            underCursor->axes.toggleGridlines();
        }
        if (key == Qt::Key_Control) {
            for (LinkedSubplot* band : bandsWithPlots()) {
                band->camera.fixZoomToEdge(true, rightMousePressed);
            }
        }
        if (event->modifiers().testFlag(Qt::ControlModifier) && key == Qt::Key_S) {
            ++popupPlotCycle;
        }
        QWidget::keyPressEvent(event);
        requestFrame();
    });
}

void CentralOpenGlWidget::keyReleaseEvent(QKeyEvent* event) {
    runGuarded("Key release", [&] {
        const int key = event->key();
        keyStates.insert(key, false);
        sceneStale = true;
        if (!anyButtonPressed()) {
            updateTimer->stop();
        }
        if (key == Qt::Key_Control) {
            for (LinkedSubplot* band : bandsWithPlots()) {
                band->camera.fixZoomToEdge(false, rightMousePressed);
            }
        }
        QWidget::keyReleaseEvent(event);
    });
}

void CentralOpenGlWidget::wheelEvent(QWheelEvent* event) {
    runGuarded("Wheel", [&] {
        followMouse(eventPoint(event->position()));
        LinkedSubplot* underCursor = bandWithPlots(hoveredSubplotIdx);
        if (underCursor == nullptr) {
            return;
        }
        const double delta = event->angleDelta().y();
        inputMovedView = true;
        if (keyStates.value(Qt::Key_Shift)) {
            underCursor->camera.wheelScrollZoom(delta, std::nullopt, yMouseProportion);
        } else {
            for (LinkedSubplot* band : bandsWithPlots()) {
                band->camera.wheelScrollZoom(delta, xMouseProportion, std::nullopt);
            }
        }
        requestFrame();
        QWidget::wheelEvent(event);
    });
}

void CentralOpenGlWidget::mousePressEvent(QMouseEvent* event) {
    runGuarded("Mouse press", [&] {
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
            if (drawModeActive()) {
                handleDrawModeClick();  // a draw-mode click, not a drag
                requestFrame();
                return;
            }
            const BandScreen screen = bandScreens().at(static_cast<std::size_t>(pressedSubplotIdx));
            const QPointF at = event->position();
            if (drawingEditor.press(renderManager->drawings, pressedSubplotIdx, screen, at.x(), at.y(),
                                    keyStates.value(Qt::Key_H), {drawLineSettings.color, drawLineSettings.lineWidth})) {
                requestFrame();  // the drawings take the press: no pan
                return;
            }
            leftMousePressed = true;
        }
        if (event->button() == Qt::RightButton) {
            rightMousePressed = true;
            const double xProportion = getXMousePositionAsProportion(event->position().x() * devicePixelRatio());
            for (LinkedSubplot* band : bandsWithPlots()) {
                band->camera.storeViewClickPosition(xProportion, info.proportion);
            }
        }
        hoverPopupVisible = false;
        crosshairVisible = false;
        QWidget::mousePressEvent(event);
    });
}

void CentralOpenGlWidget::mouseReleaseEvent(QMouseEvent* event) {
    runGuarded("Mouse release", [&] {
        if (event->button() == Qt::RightButton && rightMousePressed) {
            rightMousePressed = false;
            // Every band took the zoom-switch key's press, so every band
            // leaves the switched mode the key's release left on for the drag.
            for (LinkedSubplot* band : bandsWithPlots()) {
                band->camera.ensureZoomSwitchedModeOff();
            }
        }
        // Whatever keys are held now: a drag that outlives its button would
        // pan on with every frame.
        if (event->button() == Qt::LeftButton) {
            leftMousePressed = false;
            if (renderManager != nullptr && drawingEditor.dragging()) {
                drawingEditor.release(renderManager->drawings);
            }
        }
        const bool dragging = leftMousePressed || rightMousePressed;
        hoverPopupVisible = !dragging;
        crosshairVisible = !dragging;
        repaintForAWhile(kReleaseAnimationMs);
        QWidget::mouseReleaseEvent(event);
        lastCursorPosValid = false;
    });
}

void CentralOpenGlWidget::followMouse(QPoint position) {
    mouseInCanvas = true;
    mousePos = position;
    readOutUnderMouse();
    shareHover();
}

void CentralOpenGlWidget::readOutUnderMouse() {
    const YMousePositionInfo info = getYMousePositionInfo(mousePos.y());
    hoveredSubplotIdx = info.subplotIdx;
    xMouseProportion = getXMousePositionAsProportion(devicePixelRatio() * mousePos.x());
    yMouseProportion = info.proportion;
    // Over a band without a view the last values stay, as outside every band.
    if (const LinkedSubplot* band = bandWithPlots(hoveredSubplotIdx)) {
        yValueUnderMouse = band->camera.getYValueUnderMouse(yMouseProportion);
        xValueUnderMouse = band->camera.getXValueUnderMouse(xMouseProportion);
        xLabelUnderMouse = band->xLabelUnderMouse(xMouseProportion);
        dataIndexUnderMouse = band->camera.tickIndexUnderMouse(xMouseProportion);
    }
}

void CentralOpenGlWidget::mouseMoveEvent(QMouseEvent* event) {
    runGuarded("Mouse move", [&] {
        followMouse(eventPoint(event->position()));
        if (drawModeActive()) {
            moveDrawLine();
        }
        if (renderManager != nullptr && drawingEditor.dragging()) {
            drawingEditor.move(renderManager->drawings, bandScreens(), event->position().x(), event->position().y());
            requestFrame();
        } else {
            requestOverlayFrame();
        }
        QWidget::mouseMoveEvent(event);
    });
}

void CentralOpenGlWidget::enterEvent(QEnterEvent* event) {
    runGuarded("Enter", [&] {
        // The pointer may rest where it entered: the read-outs start there,
        // not at a position left over from before.
        followMouse(eventPoint(event->position()));
        hoverPopupVisible = true;
        crosshairVisible = true;
        QWidget::enterEvent(event);
        requestOverlayFrame();
    });
}

void CentralOpenGlWidget::leaveEvent(QEvent* event) {
    runGuarded("Leave", [&] {
        hoverPopupVisible = false;
        crosshairVisible = false;
        hoveredSubplotIdx = -1;
        mouseInCanvas = false;
        shareHover();
        requestOverlayFrame();
        QWidget::leaveEvent(event);
    });
}

void CentralOpenGlWidget::focusOutEvent(QFocusEvent* event) {
    runGuarded("Focus out", [&] {
        for (bool& held : keyStates) {
            held = false;
        }
        updateTimer->stop();
        const bool wasDragging = leftMousePressed || rightMousePressed;
        leftMousePressed = false;
        rightMousePressed = false;
        lastCursorPosValid = false;
        // Clears the zoom switch of a Control key whose release went elsewhere,
        // and the switched mode a drag kept.
        for (LinkedSubplot* band : bandsWithPlots()) {
            band->camera.fixZoomToEdge(false, false);
        }
        if (wasDragging) {
            // The canvas's own record: a native window's pointer never
            // reaches the widget's under-mouse state.
            hoverPopupVisible = mouseInCanvas;
            crosshairVisible = mouseInCanvas;
        }
        requestFrame();
        QWidget::focusOutEvent(event);
    });
}
