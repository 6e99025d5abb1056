#pragma once

#include <glm/mat4x4.hpp>

class BasePlotData;
class Camera;

// GPU side of a plot: programs, buffers and draw calls. Each kind owns its
// data object and creates its GL objects with the canvas's context current.
class BasePlot {
public:
    virtual ~BasePlot() = default;

    // ndcMatrix maps x in [0, view width] and y in [0, view height] to clip
    // space; the camera's left and bottom edges are subtracted before it.
    virtual void draw(glm::mat4& ndcMatrix, Camera& camera) = 0;
    virtual const BasePlotData* getPlotData() const = 0;
};
