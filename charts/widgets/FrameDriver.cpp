#include "widgets/FrameDriver.h"

#include <exception>
#include <iostream>
#include <utility>
#include <vector>

#include "core/FramePacing.h"
#include "scene/RenderManager.h"
#include "widgets/SceneLayer.h"

namespace {

constexpr int kFrameIntervalMs = 16;
// Held keys move the view a step per frame: a faster rate for smooth motion.
constexpr int kKeyFrameIntervalMs = 8;

// What the scene's picture depends on besides the data and the settings,
// whose changes come with a request for a frame: the bands' views and places.
std::vector<double> sceneKey(const RenderManager& scene) {
    std::vector<double> key;
    for (const auto& band : scene.bands()) {
        const Camera& camera = band->view();
        key.insert(key.end(), {camera.left, camera.right, camera.bottom, camera.top, band->startProportion(),
                               band->heightProportion()});
    }
    key.push_back(scene.viewport().yMarginAsProportion());
    return key;
}

}  // namespace

FrameDriver::FrameDriver(std::function<void()> askSurface, std::function<double()> refreshHz)
    : askSurface(std::move(askSurface)), refreshHz(std::move(refreshHz)) {
    QObject::connect(&repaint, &QTimer::timeout, &repaint, [this] { requestFrame(); });
    pacedFrame.setSingleShot(true);
    pacedFrame.setTimerType(Qt::PreciseTimer);
    QObject::connect(&pacedFrame, &QTimer::timeout, &pacedFrame, [this] { this->askSurface(); });
}

void FrameDriver::queue(std::function<void()> call) { pending.push_back(std::move(call)); }

void FrameDriver::runQueued() {
    if (!pending.empty()) {
        sceneStale = true;
    }
    // Each call leaves the queue before it runs, so one that fails is
    // reported once, not retried every frame.
    while (!pending.empty()) {
        const std::function<void()> call = std::move(pending.front());
        pending.pop_front();
        try {
            call();
        } catch (const std::exception& e) {
            std::cerr << "Queued drawing call failed: " << e.what() << std::endl;
        }
    }
}

void FrameDriver::requestFrame() {
    sceneStale = true;
    askSurfaceForFrame();
}

void FrameDriver::requestOverlayFrame() {
    overlayMoved = true;
    askSurfaceForFrame();
}

void FrameDriver::askSurfaceForFrame() {
    if (pacedFrame.isActive()) {
        return;  // the frame waiting for its refresh shows this request's state too
    }
    const double interval = utils_refreshIntervalMs(refreshHz());
    const int delay = sinceFrameShown.isValid()
                          ? utils_framePacingDelayMs(static_cast<double>(sinceFrameShown.elapsed()), interval)
                          : 0;
    if (delay > 0) {
        pacedFrame.start(delay);
    } else {
        askSurface();
    }
}

void FrameDriver::paintScene(RenderManager& scene, SceneLayer& layer, bool mouseMovesOverStillChart) {
    const QSize pixels(static_cast<int>(scene.viewport().getWindowWidth()),
                       static_cast<int>(scene.viewport().getWindowHeight()));
    const bool moved = std::exchange(overlayMoved, false);
    const bool stale = std::exchange(sceneStale, false);
    if (moved && !stale && layer.holds(pixels, sceneKey(scene))) {
        layer.compose();
        return;
    }
    scene.paint();
    if (moved && mouseMovesOverStillChart) {
        layer.capture(pixels, sceneKey(scene));
    } else {
        layer.forget();
    }
}

void FrameDriver::repaintWhileKeysHeld() {
    if (!repaint.isActive() || repaint.interval() != kKeyFrameIntervalMs) {
        repaint.start(kKeyFrameIntervalMs);
    }
}

void FrameDriver::repaintForAWhile(int milliseconds, std::function<bool()> keepGoing) {
    if (repaint.isActive()) {
        return;
    }
    repaint.start(kFrameIntervalMs);
    QTimer::singleShot(milliseconds, &repaint, [this, keepGoing = std::move(keepGoing)] {
        if (!keepGoing()) {
            repaint.stop();
        }
    });
}
