#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <optional>

class BasePlotData;
class Camera;

// The value a point shows on the price axis, and the colour it is drawn in.
struct ValueMark {
    double value;
    glm::vec4 color;
};

// GPU side of a plot: programs, buffers and draw calls. Each kind owns its
// data object and creates its GL objects with the canvas's context current.
class BasePlot {
public:
    virtual ~BasePlot() = default;

    // ndcMatrix maps x in [0, view width] and y in [0, view height] to clip
    // space; the camera's left and bottom edges are subtracted before it.
    virtual void draw(glm::mat4& ndcMatrix, Camera& camera) = 0;
    virtual const BasePlotData* getPlotData() const = 0;
    // The mark of the point at index, in [0, numDatapoints); nothing when the
    // point has no finite value or the plot's points are not the x axis's.
    virtual std::optional<ValueMark> valueMarkAt(int /*index*/) const { return std::nullopt; }
};
