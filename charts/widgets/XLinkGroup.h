#pragma once

#include <QPointer>
#include <memory>
#include <optional>
#include <vector>

class CentralOpenGlWidget;

// Canvases whose x views and crosshairs follow each other, in one plotter's
// grid or across plotters. Each linked canvas holds its group; the group
// holds its canvases weakly, so a canvas that goes simply drops out.
class XLinkGroup {
public:
    // Puts both canvases in one group, joining the groups they were in.
    static void link(CentralOpenGlWidget& first, CentralOpenGlWidget& second);
    // Takes the canvas out of its group; the others stay together.
    static void unlink(CentralOpenGlWidget& canvas);

    // The leader's view shows from left to right (its data indices): every
    // other canvas of the group shows the same dates.
    void shareView(const CentralOpenGlWidget& leader, double left, double right);
    // The leader's mouse is over its data index, or over none of its data.
    void shareHover(const CentralOpenGlWidget& leader, std::optional<double> index);

private:
    std::vector<QPointer<CentralOpenGlWidget>> members;
};
