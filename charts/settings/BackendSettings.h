#pragma once

// Internal forms of the public settings records: colours are glm::vec4 and
// every unset colour has been replaced by the colour mode's default.

#include <glm/vec4.hpp>
#include <optional>
#include <string>

#include "settings/PlotterSettings.h"

struct BackendAxisSettings {
    int minNumTicks;
    int maxNumTicks;
    int initNumTicks;
    bool showTicks;
    float tickLineWidth;
    float tickHeight;
    bool showGridlines;
    float gridlineWidth;
    float axisLineWidth;
    std::optional<int> tickLabelDecimalPlaces;
    glm::vec4 gridlineColor;
    glm::vec4 axisColor;
    glm::vec4 fontColor;
    bool showLastValue;  // y axes only
    YScale scale;        // y axes only
};

struct BackendCameraSettings {
    double keyboardZoomSpeed;
    double mouseZoomSpeed;
    double keyboardPanSpeed;
    double mousePanSpeed;
    double wheelZoomSpeed;
    bool zoomFromEdge;
    bool zoomFromEdgeToggle;
    int yAxisMode;  // 0 fit to the visible data, 1 within the data limits, 2 within user limits
    double yMin;
    double yMax;
    double newestRoomPoints;
    bool showShortSeriesWhole;
    double yFitMargin;  // the band's YAxisSettings::fitMargin

    // Takes the caller's input speeds and view rules; the y mode, the y
    // limits and the fit margin are the band's and stay as they are.
    void takeCallerSettings(const CameraSettings& settings) {
        keyboardZoomSpeed = settings.keyboardZoomSpeed;
        mouseZoomSpeed = settings.mouseZoomSpeed;
        keyboardPanSpeed = settings.keyboardPanSpeed;
        mousePanSpeed = settings.mousePanSpeed;
        wheelZoomSpeed = settings.wheelZoomSpeed;
        zoomFromEdge = settings.zoomFromEdge;
        zoomFromEdgeToggle = settings.zoomFromEdgeToggle;
        newestRoomPoints = settings.newestRoomPoints;
        showShortSeriesWhole = settings.showShortSeriesWhole;
    }
};

struct BackendCrosshairSettings {
    bool on;
    Font font;
    int fontSize;
    double lineWidth;
    glm::vec4 backgroundColor;
    glm::vec4 fontColor;
    glm::vec4 lineColor;
};

struct BackendHoverValueSettings {
    int mode;
    Font font;
    int fontSize;
    glm::vec4 fontColor;
    glm::vec4 backgroundColor;
    glm::vec4 borderColor;
};

struct BackendDrawLineSettings {
    double lineWidth;
    glm::vec4 color;
};

struct BackendLegendSettings {
    float scale;
    float xBoxPad;
    float yBoxPad;
    float itemWidth;
    float itemHeight;
    float xLeftPad;
    float xTextPad;
    float xRightPad;
    float yInterLinePad;
    float yItemPad;
    Font font;
    int fontSize;
    glm::vec4 fontColor;
    glm::vec4 backgroundColor;
    LegendCorner corner;
    bool avoidData;
};

struct LegendItemGlm {
    std::string label;
    glm::vec4 leftColor;
    glm::vec4 rightColor;
};

struct BackendLineSettings {
    glm::vec4 color;
    double width;
    double miterLimit;
    bool simpleLine;
};

struct BackendAreaSettings {
    BackendLineSettings line;
    float fillAlpha;
    std::optional<float> base;  // none: the band's bottom edge
};

struct BackendBarSettings {
    glm::vec4 color;
    double widthRatio;
    std::optional<float> minValue;
};

struct BackendCandlestickSettings {
    double candleWidthRatio;
    double capWidthRatio;
    glm::vec4 upColor;
    glm::vec4 downColor;
    int mode;
    double lineWidth;
    double miterLimit;
    bool simpleLine;
};

struct BackendScatterSettings {
    int shape;
    glm::vec4 color;
    bool fixedSize;
    double markerSizeFixed;
    double markerSizeFree;
};
