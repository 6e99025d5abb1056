#pragma once

#include <QImage>
#include <QWidget>
#include <QPoint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/CanvasLayout.h"
#include "settings/BackendSettings.h"
#include "widgets/CanvasInput.h"
#include "widgets/CanvasOverlay.h"
#include "widgets/CanvasReadOut.h"
#include "widgets/DrawingEditor.h"
#include "widgets/FrameDriver.h"
#include "widgets/LineDrawClicks.h"
#include "widgets/YMousePositionInfo.h"
#include "overlays/LegendItems.h"
#include "scene/CanvasGeometry.h"

class CanvasSurface;
class Configs;
class LinkedSubplot;
class QOpenGLContext;
class QOpenGLFunctions_3_3_Core;
class RenderManager;
class SceneLayer;
class XLinkGroup;

// The OpenGL canvas of one subplot: it owns the scene and turns what the
// window system gives it into what the scene does. Its surface (a
// QOpenGLWidget or a native GL window, see CanvasSurface) asks it for a frame;
// the FrameDriver says what that frame renders, the CanvasInput turns events
// into commands the canvas applies to the bands, the CanvasLayout places the
// bands, and the CanvasOverlay paints the read-outs over the frame. Input
// reaches the handlers here whichever surface shows the frames; they only
// record state and ask for frames.
class CentralOpenGlWidget : public QWidget, public CanvasGeometry {
    Q_OBJECT

public:
    CentralOpenGlWidget(QWidget* parent, const Configs& configs);
    ~CentralOpenGlWidget() override;

    // Logical size of the top-level window this canvas sits in, with all its subplots.
    QSize getMainwindowSize() const;

    int canvasWidth() const override { return width(); }
    int canvasHeight() const override { return height(); }
    double canvasPixelRatio() const override { return devicePixelRatio(); }
    int topLevelWindowHeight() const override { return getMainwindowSize().height(); }

    // Null until the canvas has been shown once and its GL set up.
    RenderManager* renderManager() const { return scene.get(); }
    // The surface's GL functions; null with the render manager.
    QOpenGLFunctions_3_3_Core* gl() const { return glFunctions; }
    const Configs& configs() const { return canvasConfigs; }

    // Keep the settings in backend form, unset colours from the colour mode,
    // for the next frame and the lines drawn from then on. The public calls
    // have checked them.
    void setCrosshairSettings(const CrosshairSettings& settings);
    void setHoverValueSettings(const HoverValueSettings& settings);
    void setDrawLineSettings(const DrawLineSettings& settings);

    // What lies under the mouse, as the last event or frame read it out.
    const CanvasReadOut& readOut() const { return readOuts; }
    // The keys and buttons held.
    const CanvasInput& input() const { return inputs; }
    // The read-outs' painter and settings, and the frames' driver.
    CanvasOverlay& overlay() { return overlayPainter; }
    const CanvasOverlay& overlay() const { return overlayPainter; }
    const BackendDrawLineSettings& drawLineSettings() const { return lineSettings; }
    // The band the last press landed in, -1 when it started nothing; and
    // whether a line's first click is in and its second still to come.
    int pressedBand() const { return pressedSubplotIdx; }
    bool lineBeingDrawn() const { return lineClicks.drawing(); }
    FrameDriver& frames() { return driver; }
    const FrameDriver& frames() const { return driver; }

    // The canvas as laid out now, in device pixels.
    CanvasLayout layout() const;
    // The band under a widget y in logical pixels.
    YMousePositionInfo getYMousePositionInfo(double widgetY) const;
    // A widget x in logical pixels as a proportion of the plotting width: 0 at
    // its left edge, 1 at its right edge, not clamped.
    double getXMousePositionAsProportion(double widgetX) const;
    // The band under the mouse; std::out_of_range when none is hovered.
    LinkedSubplot& hoveredLinkedSubplot() const;
    // Where each band lies on the canvas in widget pixels and what it shows,
    // top first; a band without plots gets an empty screen.
    std::vector<BandScreen> bandScreens() const;
    // Queues a new legend for the band at linkedSubplotIdx (an existing band,
    // counted from the top) for the next frame. The settings are converted
    // now; their colours must be valid.
    void setLegend(LegendEntries entries, int linkedSubplotIdx, LegendSettings settings);

    // Linked canvases (XLinkGroup): show the view the group's leader shows,
    // from left to right in this canvas's data indices; show the vertical
    // crosshair line another canvas's mouse is at, or none.
    void followView(double left, double right);
    void followHover(std::optional<double> index);
    // The other linked canvases take this canvas's view now.
    void leadLinkedView();
    // The canvases this one's x view and crosshair follow and lead; null
    // while it is linked to none.
    const std::shared_ptr<XLinkGroup>& linkGroup() const { return xLinks; }
    void setLinkGroup(std::shared_ptr<XLinkGroup> group) { xLinks = std::move(group); }

    // Renders frames at this many times the screen's pixel density, for images
    // denser than the screen; 1 (the default) renders at the screen's.
    void setDensityScale(double scale);
    double densityScale() const { return frameDensityScale; }

    // The surface's context, and making it current for GL work between frames.
    QOpenGLContext* context() const;
    void makeCurrent();
    void doneCurrent();
    // A frame on screen when Qt next lets the surface paint one, no sooner than
    // a display refresh after the last, the scene rendered anew.
    void requestFrame();
    // What the scene draws may have changed outside the canvas's own input (a
    // public call, points fed live): the next frame renders it, and comes.
    void sceneChanged();
    // A frame painted now at the canvas's size and pixel ratio.
    QImage grabFramebuffer();
    // Whether QWidget::render of the canvas's window paints its frame.
    bool framesInWidgetRender() const;
    // Which surface shows the frames.
    bool onNativeWindow() const;

    // Scene hooks, called by the surface with its context current: set up,
    // sized in device pixels, one frame (overlay is where QPainter paints over
    // the GL drawing; targetKeepsLastFrame when the frame buffer bound for it
    // still holds the last frame painted, so that an overlay-only frame need
    // restore only what the last overlay covered), and released in the
    // context that built it.
    void initializeScene(QOpenGLContext& context);
    void resizeScene(QSize devicePixels);
    void paintFrame(QPaintDevice& overlay, bool targetKeepsLastFrame = false);
    void releaseScene();

signals:
    // A frame went to the screen (not emitted for grabbed frames).
    void frameShown();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // Key releases and the button release of a drag go to whatever took the
    // focus: without this, the view would keep moving and frames keep coming.
    void focusOutEvent(QFocusEvent* event) override;
    // The pixel ratio the frames are rendered at, the density scale included.
    int metric(PaintDeviceMetric metric) const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Logical pixels across the y-axis strip, as wide as the scene has grown it.
    int yAxisStripPx() const;
    // The band at a possibly unset (-1) index, or null.
    LinkedSubplot* bandAt(int index) const;
    // A band without plots has no view yet, so input leaves it alone.
    LinkedSubplot* bandWithPlots(int index) const;
    std::vector<LinkedSubplot*> bandsWithPlots() const;
    // What the commands of a key event do to the bands.
    void apply(const std::vector<CanvasCommand>& commands);
    // Continuous motion is applied once per frame, so its speed follows the
    // frame rate rather than the rate of input events.
    void applyDragStep();
    void applyKeyStep();
    // Takes the mouse position and the values under it.
    void followMouse(QPoint position);
    // The band, values and label under the last mouse position, in the views as they are now.
    void readOutUnderMouse();
    // The followed crosshair's place and label on this canvas, or none.
    std::optional<std::pair<int, std::string>> followedLine() const;
    // A draw-mode click starts or ends a line, a move moves its end. The line
    // operations are queued for the next frame, when the GL context is current.
    void handleDrawModeClick();
    void moveDrawLine();
    // After input moved the view: the linked canvases follow. Only input
    // leads, so two canvases never keep moving each other.
    void shareViewIfMoved();
    void shareHover();
    // The first band with plots' view in data indices; empty without plots.
    std::optional<std::pair<double, double>> viewIndices() const;

    const Configs& canvasConfigs;
    std::unique_ptr<RenderManager> scene;
    // The scene as last rendered while the mouse moved over it; null with the scene.
    std::unique_ptr<SceneLayer> sceneLayer;
    QOpenGLFunctions_3_3_Core* glFunctions = nullptr;
    BackendDrawLineSettings lineSettings;
    CanvasInput inputs;
    CanvasReadOut readOuts;
    CanvasOverlay overlayPainter;
    FrameDriver driver;
    DrawingEditor drawingEditor;
    // The band a press landed in; -1 when it started nothing.
    int pressedSubplotIdx = -1;
    LineDrawClicks lineClicks;
    std::shared_ptr<XLinkGroup> xLinks;
    double frameDensityScale = 1.0;
    // A wheel turn or key press moved the view since the linked canvases last followed.
    bool inputMovedView = false;
    // The view the linked canvases last took from this one, or gave it.
    std::optional<std::pair<double, double>> sharedView;
    // Owned through its widget, a Qt child of this canvas.
    CanvasSurface* surface = nullptr;
};
