"""vexmira.plot: a pandas DataFrame of prices charted in one call."""

import numpy as np

from ._dates import to_dates
from ._plotter import Plotter

_AVERAGE_COLORS = ("#2962ff", "#ff9800", "#9c27b0", "#00bcd4", "#795548")
_DATE_COLUMNS = ("date", "datetime", "time", "timestamp")


def plot(df, type="candle", volume=False, mav=(), title=None, style="light", savefig=None, show=None,
         width=1200, height=700, ema=(), bollinger=None, rsi=None, macd=None):
    """Charts a DataFrame and returns the Plotter for further calls.

    Columns Open, High, Low, Close and Volume are found whatever their case;
    the dates are the index when it holds datetimes, else a Date (or Datetime,
    Time, Timestamp) column, else the row numbers. Rows are shown oldest first.

    type: "candle" or "line" (the close). volume: bars of the Volume column in a
    band below. mav: one or more moving-average window lengths, drawn over the
    prices. style: "light" or "dark". savefig: a PNG path to write the chart
    to. show: open the window until it is closed; by default only when nothing
    is saved.

    Indicators the library computes from the close and keeps current with
    live points: ema, one or more periods, over the prices; bollinger, True
    (20 periods, 2 deviations), a period or (period, std_devs), over the
    prices; rsi, True (14) or a period, and macd, True (12, 26, 9) or
    (fast, slow, signal), each in a band of its own below.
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
        plotter.add_linked_subplot(0.25)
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
        plotter.set_legend(labels)
    if volumes is not None:
        plotter.bar(volumes, linked_subplot_idx=1)
    _add_indicators(plotter, 2 if volumes is not None else 1, ema, bollinger, rsi, macd)
    if title is not None:
        plotter.set_title(str(title))

    if savefig is not None:
        plotter.save(savefig)
    if show if show is not None else savefig is None:
        plotter.start()
    return plotter


def _periods(value, name, defaults):
    """An indicator's periods from True, one number or a tuple; None when off."""
    if value is None or value is False:
        return None
    if value is True:
        return defaults
    values = (value,) if isinstance(value, (int, float, np.integer, np.floating)) else tuple(value)
    if not 1 <= len(values) <= len(defaults):
        raise ValueError(f"{name} takes True, a period or up to {len(defaults)} numbers, got {value!r}")
    return values + defaults[len(values):]


def _add_indicators(plotter, bands, ema, bollinger, rsi, macd):
    """The indicators plot() was asked for, of the close of the first plot; oscillators in bands below."""
    for period in ((ema,) if isinstance(ema, (int, np.integer)) else tuple(ema)):
        plotter.indicator("ema", period=int(period))
    if (bands_of := _periods(bollinger, "bollinger", (20, 2.0))) is not None:
        plotter.indicator("bollinger", period=int(bands_of[0]), std_devs=float(bands_of[1]))
    if (rsi_of := _periods(rsi, "rsi", (14,))) is not None:
        plotter.add_linked_subplot(0.2)
        plotter.indicator("rsi", period=int(rsi_of[0]), linked_subplot_idx=bands)
        bands += 1
    if (macd_of := _periods(macd, "macd", (12, 26, 9))) is not None:
        plotter.add_linked_subplot(0.2)
        fast, slow, signal = (int(p) for p in macd_of)
        plotter.indicator("macd", fast_period=fast, slow_period=slow, signal_period=signal, linked_subplot_idx=bands)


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
