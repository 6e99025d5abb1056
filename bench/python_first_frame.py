#!/usr/bin/python3
"""Time from the candlestick call to the first grabbed frame: Python against C++.

Both sides draw the same candles (a random walk, written to a scratch file for
the C++ program) on a fresh 1920 x 1080 plotter; runs alternate between the two
so a busy machine slows both alike. Each side first draws one small untimed
chart, which pays for what a process does once. Prints the medians and their
ratio.

    xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" \
        /usr/bin/python3 bench/python_first_frame.py [--candles N] [--repeats R] [--build DIR]
"""

import argparse
import gc
import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

CHECKOUT = Path(__file__).resolve().parents[1]


def make_candles(count, seed=42):
    import numpy as np

    rng = np.random.default_rng(seed)
    close = (100 * np.exp(np.cumsum(rng.normal(0, 0.01, count)))).astype(np.float32)
    open_ = np.concatenate(([np.float32(100)], close[:-1]))
    high = np.maximum(open_, close) * np.float32(1.004)
    low = np.minimum(open_, close) * np.float32(0.996)
    return open_, high, low, close


def python_first_frame_ms(vexmira, candles):
    plotter = vexmira.Plotter(width=1920, height=1080)
    start = time.perf_counter()
    plotter.candlestick(*candles)
    plotter.grab()
    elapsed = (time.perf_counter() - start) * 1000
    del plotter
    gc.collect()
    return elapsed


def cpp_first_frame_ms(program, data_file):
    output = subprocess.run([str(program), data_file, "1"], check=True, capture_output=True, text=True).stdout
    return float(output.split()[0])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--candles", type=int, default=10_000_000)
    parser.add_argument("--repeats", type=int, default=5)
    parser.add_argument("--build", type=Path, default=CHECKOUT / "build")
    options = parser.parse_args()

    sys.path.insert(0, str(options.build / "python"))
    import vexmira

    program = options.build / "bench" / "vexmira-first-frame-bench"
    candles = make_candles(options.candles)
    python_first_frame_ms(vexmira, make_candles(2))
    python_ms, cpp_ms = [], []
    with tempfile.NamedTemporaryFile(suffix=".f32") as data_file:
        for series in candles:
            data_file.write(series.tobytes())
        data_file.flush()
        for _ in range(options.repeats):
            cpp_ms.append(cpp_first_frame_ms(program, data_file.name))
            python_ms.append(python_first_frame_ms(vexmira, candles))

    cpp, python = statistics.median(cpp_ms), statistics.median(python_ms)
    print(f"{options.candles} candles, median of {options.repeats} runs each, call to first grabbed frame")
    print(f"| C++ ms | Python ms | Python / C++ |")
    print(f"|-------:|----------:|-------------:|")
    print(f"| {cpp:6.1f} | {python:9.1f} | {python / cpp:12.3f} |")
    print(f"C++ runs: {', '.join(f'{ms:.1f}' for ms in cpp_ms)}", file=sys.stderr)
    print(f"Python runs: {', '.join(f'{ms:.1f}' for ms in python_ms)}", file=sys.stderr)


if __name__ == "__main__":
    main()
