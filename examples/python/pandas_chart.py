#!/usr/bin/python3
"""A pandas DataFrame charted in one call: candles, two moving averages, volume.

Run with Debian's interpreter, which has numpy and pandas:
    /usr/bin/python3 examples/python/pandas_chart.py [FILE.csv]
Without a display it writes pandas_chart.png instead of opening the window.
"""

import sys

from example_setup import SAMPLE_CSV, png_instead_of_window, use_checkout_build

use_checkout_build()
png = png_instead_of_window("pandas_chart.png")

import vexmira  # noqa: E402  (after the checkout's build is on the path)
import pandas as pd  # noqa: E402

df = pd.read_csv(sys.argv[1] if len(sys.argv) > 1 else SAMPLE_CSV, parse_dates=["Date"], index_col="Date")
vexmira.plot(df, type="candle", volume=True, mav=(20, 50), title="Sample candles", style="dark",
             savefig=png, show=png is None)
