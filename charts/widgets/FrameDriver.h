#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <deque>
#include <functional>

class RenderManager;
class SceneLayer;

// When a canvas's frames come and what each renders. It keeps the GL work
// queued for the next frame, paces requests to one frame a display refresh
// (core/FramePacing.h), runs the repaint timer through animation windows and
// while motion keys are held, and decides whether a frame renders the scene
// or copies it from the SceneLayer under an overlay that alone moved.
class FrameDriver {
public:
    // askSurface asks the surface for a frame now; refreshHz is the rate of
    // the display the canvas is on, 0 where unknown.
    FrameDriver(std::function<void()> askSurface, std::function<double()> refreshHz);

    // GL work for the next frame, when the context is current and the scene
    // exists. First in, first out.
    void queue(std::function<void()> call);
    bool hasQueuedCalls() const { return !pending.empty(); }
    // Runs it all, calls queued meanwhile included; a failing call is
    // reported once and dropped.
    void runQueued();

    // A frame whose scene may have changed: whoever asks may have changed what
    // it draws. Only mouse moves ask for a frame of the overlay alone.
    void requestFrame();
    void requestOverlayFrame();
    // The next frame renders the scene, without asking for one.
    void markSceneStale() { sceneStale = true; }
    // A frame went to the screen.
    void frameShown() { sinceFrameShown.restart(); }

    // This frame's scene: copied from the layer when only the overlay moved
    // and the bands' views and places are those the layer holds, rendered
    // otherwise. The layer keeps a rendered scene only while the mouse moves
    // over a still chart: copying costs a good part of rendering.
    void paintScene(RenderManager& scene, SceneLayer& layer, bool mouseMovesOverStillChart);

    // Frames every 8 ms while held keys move the view; replaces a slower
    // animation window, so a held key moves at the same speed whenever.
    void repaintWhileKeysHeld();
    // Frames every 16 ms for a while, unless already repainting; when it is
    // over they go on only while keepGoing says so.
    void repaintForAWhile(int milliseconds, std::function<bool()> keepGoing);
    void stopRepainting() { repaint.stop(); }
    bool repainting() const { return repaint.isActive(); }
    int repaintIntervalMs() const { return repaint.interval(); }

private:
    void askSurfaceForFrame();

    std::function<void()> askSurface;
    std::function<double()> refreshHz;
    std::deque<std::function<void()>> pending;
    // Set by every request but a mouse move's; cleared when the scene is rendered.
    bool sceneStale = true;
    // The mouse moved since the last frame.
    bool overlayMoved = false;
    QTimer repaint;
    // Since the last frame shown (invalid before the first): a burst of
    // requests gets one frame per display refresh.
    QElapsedTimer sinceFrameShown;
    // Runs while a paced frame waits for its refresh; it asks the surface then.
    QTimer pacedFrame;
};
