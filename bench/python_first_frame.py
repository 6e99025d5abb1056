#!/usr/bin/python3
"""Time from the candlestick call to the first grabbed frame: Python against C++.

Both sides read the same candles (a random walk in a scratch file) and draw
them on a fresh 1920 x 1080 plotter, each run in a process of its own that
first draws one small untimed chart (which pays for what a process does once).
Runs alternate between the two, so a busy machine slows both alike. Prints the
medians and their ratio.

    xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" \
        /usr/bin/python3 bench/python_first_frame.py [--candles N] [--repeats R] [--build DIR]
"""

import argparse
import gc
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


def read_candles(path):
    import numpy as np

    return np.split(np.fromfile(path, dtype=np.float32), 4)


def python_first_frame_ms(vexmira, candles):
    plotter = vexmira.Plotter(width=1920, height=1080)
    start = time.perf_counter()
    plotter.candlestick(*candles)
    plotter.grab()
    elapsed = (time.perf_counter() - start) * 1000
    del plotter
    gc.collect()
    return elapsed


def first_frame_ms(command):
    output = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    return float(output.split()[0])


def python_worker(build, data_file):
    """One timed run in this process: the Python side's counterpart of the C++ program."""
    sys.path.insert(0, str(build / "python"))
    import vexmira

    python_first_frame_ms(vexmira, make_candles(2))
    print(f"{python_first_frame_ms(vexmira, read_candles(data_file)):.1f}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--candles", type=int, default=10_000_000)
    parser.add_argument("--repeats", type=int, default=5)
    parser.add_argument("--build", type=Path, default=CHECKOUT / "build")
    parser.add_argument("--python-worker", metavar="FILE", help=argparse.SUPPRESS)
    options = parser.parse_args()
    if options.python_worker:
        python_worker(options.build, options.python_worker)
        return

    program = options.build / "bench" / "vexmira-first-frame-bench"
    python_ms, cpp_ms = [], []
    with tempfile.NamedTemporaryFile(suffix=".f32") as data_file:
        for series in make_candles(options.candles):
            data_file.write(series.tobytes())
        data_file.flush()
        worker = [sys.executable, __file__, "--build", str(options.build), "--python-worker", data_file.name]
        for _ in range(options.repeats):
            cpp_ms.append(first_frame_ms([str(program), data_file.name, "1"]))
            python_ms.append(first_frame_ms(worker))

    cpp, python = statistics.median(cpp_ms), statistics.median(python_ms)
    print(f"{options.candles} candles, median of {options.repeats} runs each, call to first grabbed frame")
    print("| C++ ms | Python ms | Python / C++ |")
    print("|-------:|----------:|-------------:|")
    print(f"| {cpp:6.1f} | {python:9.1f} | {python / cpp:12.3f} |")
    print(f"C++ runs: {', '.join(f'{ms:.1f}' for ms in cpp_ms)}", file=sys.stderr)
    print(f"Python runs: {', '.join(f'{ms:.1f}' for ms in python_ms)}", file=sys.stderr)


if __name__ == "__main__":
    main()
