"""Fast, interactive financial charts (candlestick, line, area, bar, scatter).

    import numpy as np, vexmira
    plotter = vexmira.Plotter(width=1200, height=700, color_mode="dark")
    plotter.line(np.cumsum(np.random.randn(1000)).astype(np.float32), color="#26a69a")
    plotter.start()

``vexmira.plot(df)`` charts a pandas DataFrame in one call.
"""

import sys as _sys

try:
    import numpy as _numpy  # noqa: F401 - checked first for a clear message
except ImportError as _error:
    raise ImportError(
        f"vexmira needs numpy, which {_sys.executable} cannot import. Run Debian's /usr/bin/python3 "
        "(packages python3-numpy and python3-pandas)."
    ) from _error

from ._vexmira import (
    AreaSettings,
    AxisLabelSettings,
    BarSettings,
    CameraSettings,
    CandlestickSettings,
    CrosshairSettings,
    DrawLineSettings,
    HoverValueSettings,
    IndicatorSettings,
    LegendItem,
    LegendSettings,
    LineSettings,
    NoteSettings,
    PlotterArgs,
    PriceLineSettings,
    ScatterSettings,
    TitleLabelSettings,
    XAxisSettings,
    YAxisSettings,
)
from ._pandas import plot
from ._plotter import CandleData, Plotter
from ._version import __version__

__all__ = [
    "AreaSettings",
    "AxisLabelSettings",
    "BarSettings",
    "CameraSettings",
    "CandleData",
    "CandlestickSettings",
    "CrosshairSettings",
    "DrawLineSettings",
    "HoverValueSettings",
    "IndicatorSettings",
    "LegendItem",
    "LegendSettings",
    "LineSettings",
    "NoteSettings",
    "Plotter",
    "PlotterArgs",
    "PriceLineSettings",
    "ScatterSettings",
    "TitleLabelSettings",
    "XAxisSettings",
    "YAxisSettings",
    "__version__",
    "plot",
]
