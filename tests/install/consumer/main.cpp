// Builds against the installed package only; draws a frame to prove it links
// and runs.
#include <vexmira/Plotter.h>

int main() {
    PlotterArgs args;
    args.colorMode = ColorMode::dark;
    Plotter plotter(args);
    const FrameBufferData frame = plotter._grabFrameBuffer(0, 0);
    return frame.bytes.size() == static_cast<size_t>(frame.width) * frame.height * 4 ? 0 : 1;
}
