#!/usr/bin/python3
"""Quick start: candles with a moving average, the close in a band below.

Run with Debian's interpreter, which has numpy:
    /usr/bin/python3 examples/python/quickstart.py
Without a display it writes quickstart.png instead of opening the window.
"""

from example_setup import SAMPLE_CSV, png_instead_of_window, use_checkout_build

use_checkout_build()
png = png_instead_of_window("quickstart.png")

import vexmira  # noqa: E402  (after the checkout's build is on the path)
import numpy as np  # noqa: E402

plotter = vexmira.Plotter(width=1200, height=700, color_mode="dark")
candles = plotter.read_csv(SAMPLE_CSV)

average = np.convolve(candles.close, np.ones(20) / 20)[: len(candles.close)].astype(np.float32)
average[:19] = np.nan  # no average before 20 candles

plotter.add_linked_subplot(0.25)
plotter.candlestick(candles.open, candles.high, candles.low, candles.close, dates=candles.dates)
plotter.line(average, color="#2962ff", width=1.0)  # every band shares the candles' dates
plotter.line(candles.close, color="#26a69a", width=1.0, linked_subplot_idx=1)
plotter.set_legend(["Price", "MA 20"])
plotter.set_legend(["Close"], linked_subplot_idx=1)
plotter.set_title("Sample candles")

if png:
    plotter.save(png)
else:
    plotter.start()
