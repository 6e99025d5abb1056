#!/usr/bin/python3
"""The same candle chart written to PNG by vexmira.plot and by matplotlib.

The chart: N daily candles with a volume band and two moving averages (20 and
50 rows), 1200 x 700 pixels. matplotlib (Debian's python3-matplotlib, Agg)
draws the candles with its own primitives: wicks as vlines, bodies as bars,
coloured by rising or falling. Two timings per side and size:

  fresh  one chart in a new interpreter, imports included (median of runs)
  loop   seconds per chart over a loop of charts (30 unless --loop says
         otherwise) in one interpreter, after the imports and a first chart

Runs alternate between the two sides, so a busy machine slows both alike.
No display is needed; matplotlib comes from Debian's python3-matplotlib
(not among build.sh's packages: only this benchmark uses it).

    /usr/bin/python3 bench/python_vs_matplotlib.py [--candles 1000 100000] [--runs 3] [--loop 30] [--build DIR]
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

CHECKOUT = Path(__file__).resolve().parents[1]

CHART = '''
import sys, time
import numpy as np, pandas as pd

def frame(count, seed=42):
    rng = np.random.default_rng(seed)
    close = 100 * np.exp(np.cumsum(rng.normal(0, 0.01, count)))
    open_ = np.concatenate(([100.0], close[:-1]))
    return pd.DataFrame({"Open": open_, "High": np.maximum(open_, close) * 1.004,
                         "Low": np.minimum(open_, close) * 0.996, "Close": close,
                         "Volume": rng.integers(1000, 5000, count).astype(float)},
                        # Ending in 2024: 100,000 days from 2000 would run past what pandas dates hold.
                        index=pd.date_range(end="2024-12-31", periods=count, freq="D"))

def vexmira_chart(df, path):
    import vexmira
    vexmira.plot(df, volume=True, mav=(20, 50), savefig=path, figsize=(1200, 700))

def matplotlib_chart(df, path):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    x = np.arange(len(df))
    rising = (df.Close > df.Open).to_numpy()
    colors = np.where(rising, "#089981", "#f23444")
    figure, (prices, volume) = plt.subplots(2, 1, sharex=True, figsize=(12, 7), dpi=100,
                                            gridspec_kw={"height_ratios": [3, 1]})
    prices.vlines(x, df.Low, df.High, colors=colors, linewidth=0.8)
    prices.bar(x, (df.Close - df.Open).abs(), bottom=np.minimum(df.Open, df.Close), width=0.75, color=colors)
    for window, color in ((20, "#2962ff"), (50, "#ff9800")):
        prices.plot(x, df.Close.rolling(window).mean(), color=color, linewidth=1.0)
    volume.bar(x, df.Volume, width=0.75, color=colors)
    figure.savefig(path)
    plt.close(figure)

side, count, repeats, path = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
chart = {"vexmira": vexmira_chart, "matplotlib": matplotlib_chart}[side]
df = frame(count)
chart(df, path)
start = time.perf_counter()
for _ in range(repeats - 1):
    chart(df, path)
print((time.perf_counter() - start) / max(repeats - 1, 1))
'''


def run(side, count, repeats, environment, directory):
    path = os.path.join(directory, f"{side}-{count}.png")
    started = time.perf_counter()
    result = subprocess.run([sys.executable, "-c", CHART, side, str(count), str(repeats), path],
                            env=environment, check=True, capture_output=True, text=True)
    whole = time.perf_counter() - started
    return whole, float(result.stdout.split()[-1])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--candles", type=int, nargs="+", default=[1000, 100000])
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--loop", type=int, default=30)
    parser.add_argument("--build", type=Path, default=CHECKOUT / "build")
    arguments = parser.parse_args()
    environment = dict(os.environ, PYTHONPATH=str(arguments.build / "python"))
    environment.pop("DISPLAY", None)
    environment.pop("WAYLAND_DISPLAY", None)

    print("| candles | vexmira fresh s | matplotlib fresh s | ratio | vexmira s/chart in a loop | "
          "matplotlib s/chart in a loop | ratio |")
    print("|--------:|------:|------:|------:|------:|------:|------:|")
    with tempfile.TemporaryDirectory() as directory:
        for count in arguments.candles:
            fresh = {"vexmira": [], "matplotlib": []}
            for _ in range(arguments.runs):
                for side in fresh:
                    fresh[side].append(run(side, count, 1, environment, directory)[0])
            # One more chart before the loop pays for what the first chart of a process costs.
            loop = {side: run(side, count, arguments.loop + 1, environment, directory)[1] for side in fresh}
            ours, theirs = (statistics.median(fresh[side]) for side in ("vexmira", "matplotlib"))
            print(f"| {count:,} | {ours:.2f} | {theirs:.2f} | {theirs / ours:.1f}x | {loop['vexmira']:.2f} | "
                  f"{loop['matplotlib']:.2f} | {loop['matplotlib'] / loop['vexmira']:.1f}x |", flush=True)


if __name__ == "__main__":
    main()
