"""Fast, interactive financial charts (candlestick, line, bar, scatter).

    import numpy as np, vexmira
    plotter = vexmira.Plotter(width=1200, height=700, color_mode="dark")
    plotter.line(np.cumsum(np.random.randn(1000)).astype(np.float32), color="#26a69a")
    plotter.start()

``vexmira.plot(df)`` charts a pandas DataFrame in one call.
"""

from ._vexmira import (
    AxisLabelSettings,
    BarSettings,
    CameraSettings,
    CandlestickSettings,
    CrosshairSettings,
    DrawLineSettings,
    HoverValueSettings,
    LegendItem,
    LegendSettings,
    LineSettings,
    PlotterArgs,
    ScatterSettings,
    TitleLabelSettings,
    XAxisSettings,
    YAxisSettings,
)
from ._pandas import plot
from ._plotter import CandleData, Plotter

__all__ = [
    "AxisLabelSettings",
    "BarSettings",
    "CameraSettings",
    "CandleData",
    "CandlestickSettings",
    "CrosshairSettings",
    "DrawLineSettings",
    "HoverValueSettings",
    "LegendItem",
    "LegendSettings",
    "LineSettings",
    "Plotter",
    "PlotterArgs",
    "ScatterSettings",
    "TitleLabelSettings",
    "XAxisSettings",
    "YAxisSettings",
    "plot",
]
