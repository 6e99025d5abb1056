"""vexmira.plot: a pandas DataFrame of prices charted in one call."""

import numpy as np

from ._dates import to_dates, zone_of
from ._plotter import Plotter

_AVERAGE_COLORS = ("#2962ff", "#ff9800", "#9c27b0", "#00bcd4", "#795548")
# Names each role's column goes by, found whatever their case; the first present wins.
_ALIASES = {
    "open": ("open",),
    "high": ("high",),
    "low": ("low",),
    "close": ("close", "last", "price"),
    "volume": ("volume", "vol"),
    "date": ("date", "datetime", "time", "timestamp"),
}


def plot(df, type="candle", volume=False, mav=(), title=None, style="light", savefig=None, show=None,
         width=1200, height=700, columns=None, time_zone=None):
    """Charts a DataFrame and returns the Plotter for further calls.

    Columns Open, High, Low, Close and Volume are found whatever their case
    (Last or Price serve as the close, Vol as the volume); columns maps any of
    the roles "open", "high", "low", "close", "volume" and "date" to a column
    named otherwise, e.g. ``columns={"close": "Settle"}``. The dates are the
    date column when named, else the index when it holds datetimes, else a
    Date (or Datetime, Time, Timestamp) column, else the row numbers. Rows are
    shown oldest first.

    time_zone: the IANA zone the x axis tells the dates in; by default the
    zone of dates that carry one, else UTC.

    type: "candle" or "line" (the close). volume: bars of the Volume column in a
    band below. mav: one or more moving-average window lengths, drawn over the
    prices. style: "light" or "dark". savefig: a PNG path to write the chart
    to. show: open the window until it is closed; by default only when nothing
    is saved.
    """
    import pandas as pd

    if not isinstance(df, pd.DataFrame):
        raise TypeError(f"plot needs a pandas DataFrame, got {df.__class__.__name__}")
    if type not in ("candle", "line"):
        raise ValueError(f"type must be \"candle\" or \"line\", got {type!r}")
    if len(df) == 0:
        raise ValueError("The DataFrame has no rows.")

    names = _column_names(df, columns)
    df, dates, dates_zone = _oldest_first(df, (columns or {}).get("date"), names.get("date"))

    def column(role):
        if role not in names:
            raise ValueError(f"The DataFrame has no {role.capitalize()} column (columns: {list(df.columns)}); "
                             f"name it with columns={{\"{role}\": ...}}.")
        return df[names[role]].to_numpy(dtype=np.float32)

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
    if time_zone is not None:
        plotter.set_x_axis_settings(time_zone=time_zone)
    if volumes is not None:
        plotter.add_linked_subplot(0.25)
    if type == "candle":
        plotter.candlestick(*series, dates=dates)
    else:
        plotter.line(series[0], dates=dates, color="#26a69a", width=1.0)
    plotter._adopt_time_zone(dates_zone)
    labels = ["OHLC" if type == "candle" else "Close"]
    for number, window in enumerate(averages):
        average = pd.Series(close).rolling(int(window), min_periods=1).mean().to_numpy(dtype=np.float32)
        plotter.line(average, color=_AVERAGE_COLORS[number % len(_AVERAGE_COLORS)], width=1.0)
        labels.append(f"MA {window}")
    if averages:
        plotter.set_legend(labels)
    if volumes is not None:
        plotter.bar(volumes, linked_subplot_idx=1)
    if title is not None:
        plotter.set_title(str(title))

    if savefig is not None:
        plotter.save(savefig)
    if show if show is not None else savefig is None:
        plotter.start()
    return plotter


def _column_names(df, columns):
    """The DataFrame's column for each role it has: named in columns, else found by its aliases."""
    if columns is None:
        columns = {}
    if not isinstance(columns, dict):
        raise TypeError(f"columns must be a dict from role to column name, got {type(columns).__name__}")
    unknown = sorted(set(columns) - set(_ALIASES))
    if unknown:
        raise ValueError(f"columns has no role {unknown[0]!r}; the roles are {', '.join(_ALIASES)}.")
    for role, name in columns.items():
        if name not in df.columns:
            raise ValueError(f"columns names {name!r} as the {role}, but the DataFrame has no such column "
                             f"(columns: {list(df.columns)}).")
    by_lower_name = {}
    for name in df.columns:
        by_lower_name.setdefault(str(name).lower(), name)
    names = {}
    for role, aliases in _ALIASES.items():
        found = [by_lower_name[alias] for alias in aliases if alias in by_lower_name]
        if role in columns:
            names[role] = columns[role]
        elif found:
            names[role] = found[0]
    return names


def _oldest_first(df, given_date_column, found_date_column):
    """The rows sorted by date (stable), their dates as datetime64 in UTC (or None) and the dates' zone.

    The dates are the date column given, else the index when it holds dates, else the date column found.
    """
    if given_date_column is not None:
        source = df[given_date_column]
        stamps = _utc_stamps(source)
        if stamps is None:
            raise ValueError(f"The date column {given_date_column!r} holds no dates.")
    else:
        source = df.index
        stamps = _utc_stamps(source)
        if stamps is None and found_date_column is not None:
            source = df[found_date_column]
            stamps = _utc_stamps(source)
    if stamps is None:
        return df, None, None
    order = np.argsort(stamps, kind="stable")
    return df.iloc[order], stamps[order], zone_of(source)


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
