#pragma once

// The clicks that draw a line in draw mode: the first starts a line in the
// band it lands in, the second ends that line, in the band it started in
// wherever the second click lands.
class LineDrawClicks {
public:
    enum class Step { start, end };
    struct Click {
        Step step;
        // The band the line belongs to, counted from the top.
        int band;
    };

    Click click(int pressedBand) {
        if (lineBand < 0) {
            lineBand = pressedBand;
            return {Step::start, pressedBand};
        }
        const int band = lineBand;
        lineBand = -1;
        return {Step::end, band};
    }
    // The first click is in and the second still to come.
    bool drawing() const { return lineBand >= 0; }

private:
    int lineBand = -1;
};
