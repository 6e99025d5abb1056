#pragma once

class QOpenGLFunctions_3_3_Core;

// Depth testing for the span of one plot's draw. All plots lie at the same
// depth, so inside one plot the first fragment at a pixel wins: the joints of
// a thick line, where its quads overlap, are drawn once. The depth buffer is
// cleared on entry within the band, so that across plots the one drawn later
// still lies on top.
class DepthTestScope {
public:
    explicit DepthTestScope(QOpenGLFunctions_3_3_Core& gl);
    ~DepthTestScope();

    DepthTestScope(const DepthTestScope&) = delete;
    DepthTestScope& operator=(const DepthTestScope&) = delete;

private:
    QOpenGLFunctions_3_3_Core& gl;
};
