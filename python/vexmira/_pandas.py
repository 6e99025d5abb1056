"""vexmira.plot: a pandas DataFrame of prices charted in one call."""

import sys

import numpy as np

from ._dates import nanoseconds, to_dates, zone_of
from ._plotter import Plotter
from ._vexmira import CandlestickSettings

# Names each role's column goes by, found whatever their case; the first present wins.
_ALIASES = {
    "open": ("open",),
    "high": ("high",),
    "low": ("low",),
    "close": ("close", "last", "price"),
    "volume": ("volume", "vol"),
    "date": ("date", "datetime", "time", "timestamp"),
}
_VOLUME_HEIGHT = 0.25
# The look of a trading terminal: the newest candle three spacings clear of
# the y axis, a short frame filling the first view, 5 % of room above and
# below the data, legends on a box of the background's colour.
_NEWEST_ROOM_POINTS = 3.0
_FIT_MARGIN = 0.05


def plot(df, type="candle", volume=False, mav=(), title=None, style="light", savefig=None, show=None,
         width=None, height=None, figsize=None, xlim=None, last=None, columns=None, time_zone=None, ema=(),
         bollinger=None, rsi=None, macd=None):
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
    band below, each in its candle's rising or falling colour. mav: one or more
    moving-average window lengths, simple averages the library computes and
    keeps current with live points (as ema below), drawn over the prices; an
    average of N rows starts at row N - 1. style: "light" or "dark". savefig: a PNG or JPEG path
    (str, bytes or os.PathLike) to write the chart to. show: open the window
    until it is closed; by default only when nothing is saved and Python does
    not run in a notebook, which shows the returned Plotter inline.

    width, height (or figsize=(width, height)): the window's and the saved
    image's size in pixels, 1200 x 700 unless given. xlim=(start, end): the rows shown, as positions or
    dates (None for the first or the last row); last=N: the newest N rows. A
    saved chart shows every row unless one of them says otherwise; on screen
    the first view is the library's, the newest rows.

    Indicators the library computes from the close and keeps current with
    live points: ema, one or more periods, over the prices; bollinger, True
    (20 periods, 2 deviations), a period or (period, std_devs), over the
    prices; rsi, True (14) or a period, and macd, True (12, 26, 9) or
    (fast, slow, signal), each in a band of its own below.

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
    width, height = _size(width, height, figsize)
    if xlim is not None and last is not None:
        raise ValueError("Give xlim or last, not both.")
    averages = _windows(mav)

    names = _column_names(df, columns)
    df, dates, dates_zone = _oldest_first(df, (columns or {}).get("date"), names.get("date"))
    roles = _Columns(df, names)
    visible = _visible_rows(len(df), dates, xlim, last)

    plotter = Plotter(width=width, height=height, color_mode=style)
    if time_zone is not None:
        plotter.set_x_axis_settings(time_zone=time_zone)
    if volume:
        plotter.add_linked_subplot(_VOLUME_HEIGHT)
    _use_trader_look(plotter, volume)
    # The dates go with the first plot only: every band shares its x axis.
    if type == "candle":
        plotter.candlestick(*(roles.floats(name) for name in ("open", "high", "low", "close")), dates=dates)
    else:
        plotter.line(roles.floats("close"), dates=dates, color="#26a69a", width=1.0)
    plotter._adopt_time_zone(dates_zone)
    if volume:
        _add_volume(plotter, roles, linked_subplot_idx=1)
    _add_indicators(plotter, 2 if volume else 1, averages, ema, bollinger, rsi, macd)
    if averages or ema or bollinger:
        # The indicators name themselves after the caller's labels ("SMA 20").
        plotter.set_legend(["OHLC" if type == "candle" else "Close"], mode_background=True)
    if title is not None:
        plotter.set_title(str(title))

    if visible is None and savefig is not None:
        visible = (0, len(df) - 1)
    if visible is not None:
        # A spacing beyond either end, so the outer candles show whole.
        plotter.set_x_limits(visible[0] - 1, visible[1] + 1)
    if savefig is not None:
        plotter.save(savefig)
    if show if show is not None else savefig is None and not _in_notebook():
        plotter.start()
    return plotter


def _use_trader_look(plotter, has_volume_band):
    """Before the first plot, which takes its first view from these settings."""
    plotter.set_camera_settings(newest_room_points=_NEWEST_ROOM_POINTS, show_short_series_whole=True)
    plotter.set_y_axis_settings(fit_margin=_FIT_MARGIN, linked_subplot_idx=0)
    if has_volume_band:
        # A band this short keeps the fewer ticks it starts with.
        plotter.set_y_axis_settings(fit_margin=_FIT_MARGIN, min_num_ticks=4, max_num_ticks=6, linked_subplot_idx=1)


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


def _add_indicators(plotter, bands, averages, ema, bollinger, rsi, macd):
    """The indicators plot() was asked for, of the close of the first plot; oscillators in bands below."""
    for window in averages:
        # NaN before row window - 1, as pandas' rolling(window).mean().
        plotter.indicator("sma", period=window)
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


def _in_notebook():
    return "ipykernel" in sys.modules


class _Columns:
    """The DataFrame's column for each role (open, high, low, close, volume) as float32."""

    def __init__(self, df, names):
        self.df = df
        self.names = names

    def floats(self, role):
        if role not in self.names:
            raise ValueError(f"The DataFrame has no {role.capitalize()} column (columns: {list(self.df.columns)}); "
                             f"name it with columns={{\"{role}\": ...}}.")
        return self.df[self.names[role]].to_numpy(dtype=np.float32)


def _size(width, height, figsize):
    if figsize is None:
        return 1200 if width is None else width, 700 if height is None else height
    if width is not None or height is not None:
        raise ValueError("Give figsize or width and height, not both.")
    try:
        width, height = figsize
    except (TypeError, ValueError):
        raise TypeError(f"figsize is (width, height) in pixels, got {figsize!r}") from None
    return width, height


def _windows(mav):
    averages = (mav,) if isinstance(mav, (int, np.integer)) else tuple(mav)
    for window in averages:
        if isinstance(window, bool) or not isinstance(window, (int, np.integer)) or window < 1:
            raise ValueError(f"mav window lengths must be positive ints, got {window!r}")
    return tuple(int(window) for window in averages)


def _add_volume(plotter, roles, linked_subplot_idx):
    """Volume bars in their candle's colour: one bar plot per colour, NaN where the other one stands."""
    volumes = roles.floats("volume")
    rising = roles.floats("close") > roles.floats("open")
    candle = CandlestickSettings()
    for color, selected in ((candle.up_color, rising), (candle.down_color, ~rising)):
        plotter.bar(np.where(selected, volumes, np.float32(np.nan)), color=tuple(color),
                    linked_subplot_idx=linked_subplot_idx)


def _visible_rows(rows, dates, xlim, last):
    """(first, last) row positions to show, or None for the library's first view."""
    if last is not None:
        if isinstance(last, bool) or not isinstance(last, (int, np.integer)) or last < 1:
            raise ValueError(f"last must be a positive int, got {last!r}")
        return max(rows - int(last), 0), rows - 1
    if xlim is None:
        return None
    try:
        start, end = xlim
    except (TypeError, ValueError):
        raise TypeError(f"xlim is (start, end), got {xlim!r}") from None
    first = 0 if start is None else _row_position(start, dates, rows, "xlim start", side="left")
    final = rows - 1 if end is None else _row_position(end, dates, rows, "xlim end", side="right")
    if first > final:
        raise ValueError(f"xlim {xlim!r} holds no rows")
    return first, final


def _row_position(limit, dates, rows, what, side):
    """A row position as given, or the first row at (left) or last row at or before (right) a date."""
    if isinstance(limit, (int, np.integer)) and not isinstance(limit, bool):
        position = int(limit) + (rows if limit < 0 else 0)
        if not 0 <= position < rows:
            raise ValueError(f"{what} {limit} is no row position: the DataFrame has {rows} rows")
        return position
    if dates is None:
        raise TypeError(f"{what} must be a row position: the DataFrame has no dates")
    stamp = nanoseconds(_as_datetime(limit), what)
    found = int(np.searchsorted(dates.astype(np.int64), stamp, side=side))
    return found if side == "left" else found - 1


def _as_datetime(limit):
    import pandas as pd

    if isinstance(limit, str):
        return pd.Timestamp(limit)
    return limit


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
