#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QElapsedTimer>
#include <QWidget>
#include <QPoint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "settings/BackendSettings.h"
#include "widgets/DrawingEditor.h"
#include "widgets/YMousePositionInfo.h"
#include "overlays/LegendItems.h"
#include "scene/CanvasGeometry.h"

class CanvasSurface;
class Configs;
class LinkedSubplot;
class QOpenGLContext;
class QOpenGLFunctions_3_3_Core;
class QTimer;
class RenderManager;
class SceneLayer;
class XLinkGroup;

// The OpenGL canvas of one subplot. Its surface (a QOpenGLWidget or a native
// GL window, see CanvasSurface) asks it for a frame: it runs the queued GL
// work, applies drag and held-key motion, lets the render manager draw, then
// paints the value popup and the crosshair over it. Input reaches the handlers
// here whichever surface shows the frames; they only record state and ask for
// frames; the repaint timer runs only in short animation windows.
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

    // Keep the settings in backend form, unset colours from the colour mode,
    // for the next frame and the lines drawn from then on. The public calls
    // have checked them.
    void setCrosshairSettings(const CrosshairSettings& settings);
    void setHoverValueSettings(const HoverValueSettings& settings);
    void setDrawLineSettings(const DrawLineSettings& settings);

    // The band under a widget y in logical pixels.
    YMousePositionInfo getYMousePositionInfo(double widgetY) const;
    // A widget x in device pixels as a proportion of the plotting width: 0 at
    // its left edge, 1 at its right edge, not clamped.
    double getXMousePositionAsProportion(double x) const;
    // The band at hoveredSubplotIdx; std::out_of_range when none is hovered.
    std::unique_ptr<LinkedSubplot>& hoveredLinkedSubplot();
    // Whether any key is held (keys, not mouse buttons).
    bool anyButtonPressed() const;
    // M is held: left clicks and moves draw lines instead of panning.
    bool drawModeActive() const;
    // The first click of a line starts it, the second ends it.
    void handleDrawModeClick();
    // Queue the line operations for the next frame, when the GL context is current.
    void startDrawLine();
    void moveDrawLine();
    void endDrawLine();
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
    // the GL drawing), and released in the context that built it.
    void initializeScene(QOpenGLContext& context);
    void resizeScene(QSize devicePixels);
    void paintFrame(QPaintDevice& overlay);
    void releaseScene();

    // Null until the canvas has been shown once and its GL set up.
    std::unique_ptr<RenderManager> renderManager;
    // The scene as last rendered while the mouse moved over it; null with renderManager.
    std::unique_ptr<SceneLayer> sceneLayer;
    const Configs& configs;
    BackendCrosshairSettings crosshairSettings;
    BackendHoverValueSettings hoverValueSettings;
    BackendDrawLineSettings drawLineSettings;
    QOpenGLFunctions_3_3_Core* glFunctions = nullptr;

    // Interaction state, written by the input handlers and read while painting.
    // Every value is defined before the first event arrives.
    QPoint lastCursorPos;
    bool lastCursorPosValid = false;
    QTimer* updateTimer;
    QPoint mousePos;
    double yValueUnderMouse = 0.0;
    double xValueUnderMouse = 0.0;
    int dataIndexUnderMouse = 0;
    int hoveredSubplotIdx = -1;
    std::string xLabelUnderMouse;
    double xMouseProportion = 0.0;
    double yMouseProportion = 0.0;
    int pressedSubplotIdx = -1;
    int drawClickCount = 0;
    // The band the line being drawn started in; -1 when none is drawn.
    int drawingSubplotIdx = -1;
    bool hoverPopupVisible = true;
    bool crosshairVisible = false;
    // Set by the first enter or move, cleared when the mouse leaves.
    bool mouseInCanvas = false;
    int popupPlotCycle = 1;
    // GL work queued for the next frame, when the context is current and the
    // render manager exists. First in, first out.
    std::deque<std::function<void()>> pendingGlCalls;
    bool leftMousePressed = false;
    bool rightMousePressed = false;
    QHash<int, bool> keyStates;
    QList<int> motionKeys;
    DrawingEditor drawingEditor;
    // The canvases this one's x view and crosshair follow and lead; null
    // while it is linked to none.
    std::shared_ptr<XLinkGroup> xLinks;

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
    void runPendingGlCalls();
    // A frame of the overlay (crosshair, value popup) alone: the scene is
    // copied from its layer when nothing it shows has changed.
    void requestOverlayFrame();
    // The surface asked for a frame now, or once a display refresh has passed
    // since the last frame shown.
    void askSurfaceForFrame();
    // The bands, renderer anew or copied from the layer.
    void paintScene();
    // What the scene's picture depends on besides the data and the settings,
    // whose changes come with a request for a frame: the bands' views and places.
    std::vector<double> sceneKey() const;
    // Continuous motion is applied once per frame, so its speed follows the
    // frame rate rather than the rate of input events.
    void applyDragStep();
    void applyKeyStep();
    // Takes the mouse position and the values under it.
    void followMouse(QPoint position);
    // The band, values and label under the last mouse position, in the views as they are now.
    void readOutUnderMouse();
    void showValuePopup(QPaintDevice& overlay);
    void showCrosshairs(QPaintDevice& overlay);
    void showFollowedCrosshair(QPaintDevice& overlay);
    // After input moved the view: the linked canvases follow. Only input
    // leads, so two canvases never keep moving each other.
    void shareViewIfMoved();
    void shareHover();
    // The first band with plots' view in data indices; empty without plots.
    std::optional<std::pair<double, double>> viewIndices() const;

    // A band without plots has no view yet, so input leaves it alone.
    LinkedSubplot* bandWithPlots(int index) const;
    // The crosshair's y read-out in the hovered band's scale: its value, or
    // its percent on a percent axis.
    QString yReadOut() const;
    std::vector<LinkedSubplot*> bandsWithPlots() const;
    bool motionKeyHeld() const;
    void repaintWhileKeysHeld();
    void repaintForAWhile(int milliseconds);

    double frameDensityScale = 1.0;
    // A wheel turn or key press moved the view since the linked canvases last followed.
    bool inputMovedView = false;
    // The view the linked canvases last took from this one, or gave it.
    std::optional<std::pair<double, double>> sharedView;
    std::optional<double> followedHoverIndex;
    // Set by everything but a mouse move that asks for a frame; cleared when
    // the scene is rendered.
    bool sceneStale = true;
    // The mouse moved since the last frame.
    bool overlayMoved = false;
    // Owned through its widget, a Qt child of this canvas.
    CanvasSurface* surface = nullptr;
    // Since the last frame shown (invalid before the first): a burst of
    // requests gets one frame per display refresh (core/FramePacing.h).
    QElapsedTimer sinceFrameShown;
    // Runs while a paced frame waits for its refresh; it asks the surface then.
    QTimer* pacedFrame;
};
