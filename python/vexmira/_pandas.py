"""vexmira.plot: a pandas DataFrame of prices charted in one call."""

import numpy as np

from ._dates import to_dates
from ._plotter import Plotter

_AVERAGE_COLORS = ("#2962ff", "#ff9800", "#9c27b0", "#00bcd4", "#795548")
_DATE_COLUMNS = ("date", "datetime", "time", "timestamp")
_VOLUME_HEIGHT = 0.25
# The look of a trading terminal: the newest candle three spacings clear of
# the y axis, a short frame filling the first view, 5 % of room above and
# below the data, legends on a box of the background's colour.
_NEWEST_ROOM_POINTS = 3.0
_FIT_MARGIN = 0.05


def plot(df, type="candle", volume=False, mav=(), title=None, style="light", savefig=None, show=None,
         width=1200, height=700):
    """Charts a DataFrame and returns the Plotter for further calls.

    Columns Open, High, Low, Close and Volume are found whatever their case;
    the dates are the index when it holds datetimes, else a Date (or Datetime,
    Time, Timestamp) column, else the row numbers. Rows are shown oldest first.

    type: "candle" or "line" (the close). volume: bars of the Volume column in a
    band below. mav: one or more moving-average window lengths, drawn over the
    prices. style: "light" or "dark". savefig: a PNG path to write the chart
    to. show: open the window until it is closed; by default only when nothing
    is saved.

    The chart has the look of a trading terminal, which a plain Plotter leaves
    off: three candles' room right of the newest one, a frame shorter than the
    first view shown whole, 5 % of room above and below the prices
    (CameraSettings newest_room_points and show_short_series_whole,
    YAxisSettings fit_margin) and legends on the background's colour
    (LegendSettings mode_background).
    """
    import pandas as pd

    if not isinstance(df, pd.DataFrame):
        raise TypeError(f"plot needs a pandas DataFrame, got {df.__class__.__name__}")
    if type not in ("candle", "line"):
        raise ValueError(f"type must be \"candle\" or \"line\", got {type!r}")
    if len(df) == 0:
        raise ValueError("The DataFrame has no rows.")

    df, dates = _oldest_first(df)
    columns = {str(name).lower(): name for name in df.columns}

    def column(name):
        if name not in columns:
            raise ValueError(f"The DataFrame has no {name.capitalize()} column (columns: {list(df.columns)}).")
        return df[columns[name]].to_numpy(dtype=np.float32)

    averages = (mav,) if isinstance(mav, (int, np.integer)) else tuple(mav)
    for window in averages:
        if not isinstance(window, (int, np.integer)) or window < 1:
            raise ValueError(f"mav window lengths must be positive ints, got {window!r}")

    close = column("close")
    prices = {"candle": ("open", "high", "low", "close"), "line": ("close",)}[type]
    series = [column(name) for name in prices]
    volumes = column("volume") if volume else None

    # The dates go with the first plot only: every band shares its x axis.
    plotter = Plotter(width=width, height=height, color_mode=style)
    if volumes is not None:
        plotter.add_linked_subplot(_VOLUME_HEIGHT)
    _use_trader_look(plotter, volumes is not None)
    if type == "candle":
        plotter.candlestick(*series, dates=dates)
    else:
        plotter.line(series[0], dates=dates, color="#26a69a", width=1.0)
    labels = ["OHLC" if type == "candle" else "Close"]
    for number, window in enumerate(averages):
        average = pd.Series(close).rolling(int(window), min_periods=1).mean().to_numpy(dtype=np.float32)
        plotter.line(average, color=_AVERAGE_COLORS[number % len(_AVERAGE_COLORS)], width=1.0)
        labels.append(f"MA {window}")
    if averages:
        plotter.set_legend(labels, mode_background=True)
    if volumes is not None:
        plotter.bar(volumes, linked_subplot_idx=1)
    if title is not None:
        plotter.set_title(str(title))

    if savefig is not None:
        plotter.save(savefig)
    if show if show is not None else savefig is None:
        plotter.start()
    return plotter


def _use_trader_look(plotter, has_volume_band):
    """Before the first plot, which takes its first view from these settings."""
    plotter.set_camera_settings(newest_room_points=_NEWEST_ROOM_POINTS, show_short_series_whole=True)
    plotter.set_y_axis_settings(fit_margin=_FIT_MARGIN, linked_subplot_idx=0)
    if has_volume_band:
        # A band this short keeps the fewer ticks it starts with.
        plotter.set_y_axis_settings(fit_margin=_FIT_MARGIN, min_num_ticks=4, max_num_ticks=6, linked_subplot_idx=1)


def _oldest_first(df):
    """The rows sorted by date (stable), and their dates as datetime64 in UTC, or None."""
    stamps = _utc_stamps(df.index)
    if stamps is None:
        for name in df.columns:
            if str(name).lower() in _DATE_COLUMNS:
                stamps = _utc_stamps(df[name])
                break
    if stamps is None:
        return df, None
    order = np.argsort(stamps, kind="stable")
    return df.iloc[order], stamps[order]


def _utc_stamps(values):
    """datetime64[ns] (UTC) of an index or column of datetimes or date strings, else None."""
    import pandas as pd

    if isinstance(values, pd.RangeIndex):
        return None
    if not pd.api.types.is_datetime64_any_dtype(values.dtype):
        if values.dtype != object:
            return None
        try:
            values = pd.to_datetime(values, utc=True)
        except (ValueError, TypeError):
            return None
    return to_dates(values)
