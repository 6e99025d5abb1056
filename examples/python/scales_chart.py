#!/usr/bin/python3
"""A log price axis, and a percent axis that compares series of different price levels.

Run with Debian's interpreter, which has numpy and pandas:
    /usr/bin/python3 examples/python/scales_chart.py
Without a display it writes scales_chart.png instead of opening the window.
"""

from example_setup import png_instead_of_window, use_checkout_build

use_checkout_build()
png = png_instead_of_window("scales_chart.png")

import numpy as np  # noqa: E402
import pandas as pd  # noqa: E402
import vexmira  # noqa: E402  (after the checkout's build is on the path)

# Thirty-five years of month ends: a stock that grew from 0.40 to a few hundred,
# and three more at very different prices with their own drifts.
months = pd.date_range("1990-01-31", periods=420, freq="M")
rng = np.random.default_rng(7)


def walk(start, drift, noise):
    return (start * np.exp(np.cumsum(rng.normal(drift, noise, len(months))))).astype(np.float32)


grower = walk(0.40, 0.016, 0.08)
steady, cyclical, laggard = walk(25.0, 0.008, 0.05), walk(120.0, 0.006, 0.07), walk(900.0, 0.002, 0.04)

plotter = vexmira.Plotter(width=1000, height=640)
plotter.line(grower, months, color="#1f77b4", width=0.35)
plotter.set_y_axis_settings(scale="log", linked_subplot_idx=0)
plotter.add_linked_subplot(0.5)
for series, color in ((steady, "#2ca02c"), (cyclical, "#d62728"), (laggard, "#9467bd")):
    plotter.line(series, color=color, width=0.3, linked_subplot_idx=1)
plotter.set_y_axis_settings(scale="percent", linked_subplot_idx=1)
# Labels in the order the plots were added; each takes its plot's colour.
plotter.set_legend(["Growth stock, log scale"], linked_subplot_idx=0)
plotter.set_legend(["Steady, from 25", "Cyclical, from 120", "Laggard, from 900"], linked_subplot_idx=1)
plotter.set_x_limits(months[-240], None)
if png is not None:
    plotter.save(png)
else:
    plotter.start()
