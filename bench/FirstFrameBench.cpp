// Time from the candlestick call to the first grabbed frame in C++, for the
// candles in a file, so the Python benchmark (bench/python_first_frame.py)
// can time the very same data through the Python package.
//
//   vexmira-first-frame-bench CANDLES.f32 [REPEATS]
//
// The file holds four float32 arrays of one length back to back: open, high,
// low, close. Prints one time in milliseconds per repeat, each on a fresh
// 1920 x 1080 plotter, after one untimed small chart has paid for what a
// process does once (application object, shader compilation).

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>
#include <vexmira/Plotter.h>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CANDLES.f32 [REPEATS]\n", argv[0]);
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary | std::ios::ate);
    const auto bytes = static_cast<size_t>(file.tellg());
    if (!file || bytes == 0 || bytes % (4 * sizeof(float)) != 0) {
        std::fprintf(stderr, "%s does not hold four float32 arrays of one length\n", argv[1]);
        return 2;
    }
    const size_t count = bytes / (4 * sizeof(float));
    std::vector<float> open(count), high(count), low(count), close(count);
    file.seekg(0);
    for (std::vector<float>* series : {&open, &high, &low, &close}) {
        file.read(reinterpret_cast<char*>(series->data()), static_cast<std::streamsize>(count * sizeof(float)));
    }
    const int repeats = argc > 2 ? std::atoi(argv[2]) : 1;

    PlotterArgs args;
    args.width = 1920;
    args.height = 1080;
    {
        Plotter warmUp(args);
        const std::vector<float> two{1.0f, 2.0f};
        warmUp.candlestick(two, two, two, two);
        warmUp._grabFrameBuffer(0, 0);
    }
    for (int i = 0; i < repeats; ++i) {
        Plotter plotter(args);
        const auto start = std::chrono::steady_clock::now();
        plotter.candlestick(open, high, low, close);
        plotter._grabFrameBuffer(0, 0);
        const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
        std::printf("%.1f\n", elapsed.count());
        std::fflush(stdout);
    }
    return 0;
}
