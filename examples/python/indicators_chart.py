#!/usr/bin/python3
"""Candles with indicators the library computes: Bollinger bands, an RSI band and a MACD band.

Run with Debian's interpreter, which has numpy and pandas:
    /usr/bin/python3 examples/python/indicators_chart.py [FILE.csv]
Without a display it writes indicators_chart.png instead of opening the window.
"""

import sys

from example_setup import SAMPLE_CSV, png_instead_of_window, use_checkout_build

use_checkout_build()
png = png_instead_of_window("indicators_chart.png")

import vexmira  # noqa: E402  (after the checkout's build is on the path)
import pandas as pd  # noqa: E402

df = pd.read_csv(sys.argv[1] if len(sys.argv) > 1 else SAMPLE_CSV, parse_dates=["Date"], index_col="Date")
plotter = vexmira.plot(df.iloc[-250:], type="candle", bollinger=(20, 2.0), rsi=14, macd=(12, 26, 9),
                       title="Sample candles", show=False)
if png is not None:
    plotter.save(png)
else:
    plotter.start()
