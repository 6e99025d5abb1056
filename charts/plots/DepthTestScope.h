#pragma once

class QOpenGLFunctions_3_3_Core;

// Depth testing for the span of one plot's draw. All of a plot's fragments
// lie at one depth, so inside one plot the first fragment at a pixel wins: the
// joints of a thick line, where its quads overlap, are drawn once. Across
// plots the one drawn later lies on top: each scope takes the next depth layer
// (a depth range of zero width, a step nearer than the scope before), so the
// depth buffer is cleared once a frame rather than once a plot. A clear of
// part of the buffer is a pass over its pixels in software GL, where the
// frame's full clear is nearly free.
class DepthTestScope {
public:
    explicit DepthTestScope(QOpenGLFunctions_3_3_Core& gl);
    ~DepthTestScope();

    DepthTestScope(const DepthTestScope&) = delete;
    DepthTestScope& operator=(const DepthTestScope&) = delete;

    // After the frame's clear of the whole depth buffer: the next scope takes
    // the first layer.
    static void startFrame(QOpenGLFunctions_3_3_Core& gl);
    // Before anything else draws into the frame: the depth range back to GL's default.
    static void endFrame(QOpenGLFunctions_3_3_Core& gl);

private:
    QOpenGLFunctions_3_3_Core& gl;
};
