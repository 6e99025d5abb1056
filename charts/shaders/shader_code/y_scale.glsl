// The band's y axis as every plot vertex shader places values on it, the GPU
// side of charts/core/YScaleRule.h; utils_setViewUniforms sets the uniforms.
// A plot shader includes it after its #version line with
//     #include "y_scale.glsl"
// and places a value with aboveBottom(value), testing the result (or the
// clip position made from it) with isFiniteValue: a value the scale cannot
// show (0 or below on a log axis) comes back as NaN, a gap.

// 0 linear, 1 log (units are log10 of the value), 2 percent (units are the
// percent change from yReference, the plot's first value in view).
uniform int yScaleKind;
uniform float yReference;
// The view's bottom edge in axis units: the float nearest to it, and what
// that float misses of it.
uniform float bottom;
uniform float bottomRemainder;

const float kLog10Of2 = 0.30102999566398120;

// Tested on the bits: NaN and infinity have every exponent bit set, and a
// compiler may assume arithmetic comparisons never see a NaN.
bool isFiniteValue(float v) {
    return (floatBitsToUint(v) & 0x7f800000u) != 0x7f800000u;
}

float notShown() {
    return uintBitsToFloat(0x7fc00000u);
}

// A value's height above the view's bottom edge, in axis units. On a linear
// axis the first difference is exact near the bottom, so prices far from
// zero keep the precision of the small view rather than that of their
// magnitude; on a percent axis the difference from the reference is.
float aboveBottom(float value) {
    if (yScaleKind == 1) {
        return value > 0.0 ? (log2(value) * kLog10Of2 - bottom) - bottomRemainder : notShown();
    }
    if (yScaleKind == 2) {
        return ((value - yReference) / abs(yReference) * 100.0 - bottom) - bottomRemainder;
    }
    return (value - bottom) - bottomRemainder;
}
