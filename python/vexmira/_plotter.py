"""The Plotter class of the vexmira package."""

import inspect
import numbers
import os
import struct
import sys
import tempfile
import warnings
from typing import NamedTuple

import numpy as np

from . import _vexmira
from ._dates import _pd, to_dates, to_x_limit, zone_of


class CandleData(NamedTuple):
    """Candles read by :meth:`Plotter.read_csv`: float32 arrays and str dates."""

    open: np.ndarray
    high: np.ndarray
    low: np.ndarray
    close: np.ndarray
    dates: list


def _settings(record_type, settings, options):
    """A settings record from a record, keyword fields, or both (fields win)."""
    if settings is not None and not isinstance(settings, record_type):
        raise TypeError(f"settings must be a {record_type.__name__}, got {type(settings).__name__}")
    if not options:
        return settings
    merged = record_type()
    if settings is not None:
        for field in record_type.fields:
            setattr(merged, field, getattr(settings, field))
    for field, value in options.items():
        if field not in record_type.fields:
            raise TypeError(f"{record_type.__name__} has no field \"{field}\"")
        setattr(merged, field, value)
    return merged


def _legend_entry(entry):
    """A label, a LegendItem, or a (label, left_color, right_color) tuple."""
    if isinstance(entry, (str, _vexmira.LegendItem)):
        return entry
    if isinstance(entry, tuple) and len(entry) == 3:
        label, left, right = entry
        return _vexmira.LegendItem(label=label, left_color=left, right_color=right)
    raise TypeError(f"legend entries are labels, LegendItems or (label, left_color, right_color), got {entry!r}")


class Plotter:
    """A chart window of subplots in a grid, hidden until :meth:`start`.

    Every plot and settings call acts on the active subplot. Data arrays are
    viewed, not copied, when they are C-contiguous float32; anything else is
    converted once. The plotter keeps what it was given alive as long as the
    plots exist, so the caller's variables may go.

    Settings are keyword arguments (``line(y, color="#26a69a", width=1.0)``) or
    records (``line(y, settings=LineSettings(width=1.0))``); colours are
    ``"#rrggbb"``/``"#rrggbbaa"`` strings or tuples of 1 to 4 numbers in
    [0, 1]; enums are names (``color_mode="dark"``, ``font="consola"``).
    Bad arguments raise ValueError or TypeError and change nothing.
    """

    #: Image pixels per pixel of the picture a notebook shows inline (:meth:`_repr_png_`): 2 for high-density
    #: screens. Set it on one plotter, or on the class for all of them.
    repr_scale = 1.0

    def __init__(self, width=800, height=600, color_mode="light", **options):
        args = _vexmira.PlotterArgs(width=width, height=height, color_mode=color_mode, **options)
        self._handle = _vexmira.PlotterHandle(args)
        self._args = args
        self._forget_time_zones()

    def __repr__(self):
        return (f"vexmira.Plotter(width={self._args.width}, height={self._args.height}, "
                f"color_mode={self._args.color_mode!r})")

    # Subplots -----------------------------------------------------------

    def add_subplot(self, row, col, row_span=1, col_span=1):
        """Creates (or re-places) the subplot at (row, col) and makes it active."""
        self._handle.add_subplot(row, col, row_span, col_span)
        self._active = (row, col)
        self._x_axis_calls.pop(self._active, None)
        self._named_zones.discard(self._active)

    def set_active_subplot(self, row, col):
        """Makes the existing subplot at (row, col) the one later calls act on."""
        self._handle.set_active_subplot(row, col)
        self._active = (row, col)

    def add_linked_subplot(self, height_proportion):
        """Appends a band sharing the x axis below the active subplot's bands."""
        self._handle.add_linked_subplot(height_proportion)

    def resize_linked_subplots(self, heights):
        """Height proportions of every band of the active subplot, top first."""
        self._handle.resize_linked_subplots(list(heights))

    # Plots ----------------------------------------------------------------

    def line(self, y, dates=None, settings=None, linked_subplot_idx=0, **options):
        """A line through y. Fields of LineSettings as keywords.

        A pandas Series brings its DatetimeIndex as the dates when no dates are given. Time-point dates
        must not decrease (ValueError names the first step back); equal neighbours are fine."""
        self._plot_series(self._handle.line, _vexmira.LineSettings, y, dates, settings, options, linked_subplot_idx)

    def bar(self, y, dates=None, settings=None, linked_subplot_idx=0, **options):
        """Bars of height y. Fields of BarSettings as keywords. Dates as for :meth:`line`."""
        self._plot_series(self._handle.bar, _vexmira.BarSettings, y, dates, settings, options, linked_subplot_idx)

    def area(self, y, dates=None, settings=None, linked_subplot_idx=0, **options):
        """A line through y with the area between it and a base filled in its colour, translucent.

        Fields of AreaSettings as keywords: the line's color, width, miter_limit and simple_line,
        fill_alpha (the fill's opacity, 0 to 1, default 0.25) and base (the y value filled to; None,
        the default, fills to the band's bottom edge). Dates as for :meth:`line`; live points, the value
        popup and the newest value's tag treat it as a line. Returns the plot's number among the
        subplot's line, bar, candlestick and area plots, as append_points and indicator count them."""
        return self._plot_series(self._handle.area, _vexmira.AreaSettings, y, dates, settings, options,
                                 linked_subplot_idx)

    def _plot_series(self, plot, record, y, dates, settings, options, linked_subplot_idx):
        dates = _index_dates({"y": y}, dates)
        result = plot(y, to_dates(dates), _settings(record, settings, options), linked_subplot_idx)
        self._adopt_time_zone(zone_of(dates))
        return result

    def candlestick(self, open, high, low, close, dates=None, settings=None, linked_subplot_idx=0, **options):
        """Candles. Fields of CandlestickSettings as keywords.

        Dates as for :meth:`line`. pandas Series are paired by position, so all of them must share one index
        (ValueError otherwise); its DatetimeIndex gives the dates when none are given."""
        dates = _index_dates({"open": open, "high": high, "low": low, "close": close}, dates)
        self._handle.candlestick(
            open, high, low, close, to_dates(dates),
            _settings(_vexmira.CandlestickSettings, settings, options), linked_subplot_idx)
        self._adopt_time_zone(zone_of(dates))

    def indicator(self, kind, source_plot_idx=0, linked_subplot_idx=0, settings=None, **options):
        """An indicator computed from a plot and kept current with live points; returns its id.

        kind: "sma", "ema", "wma", "bollinger", "rsi", "macd", "vwap" or "atr".
        source_plot_idx numbers the line, bar, candlestick and area plots of the
        subplot as append_points does. Fields of IndicatorSettings as keywords
        (``indicator("rsi", period=14, linked_subplot_idx=1)``): sma, ema, wma,
        rsi and atr read period; bollinger period and std_devs; macd
        fast_period, slow_period and signal_period; vwap volume_plot_idx and
        period (0: from the first point on). atr and vwap need a candlestick
        source. Bad settings or sources raise ValueError and add nothing.
        """
        return self._handle.indicator(kind, _settings(_vexmira.IndicatorSettings, settings, options),
                                      source_plot_idx, linked_subplot_idx)

    def indicator_values(self, id, output=0):
        """What an indicator's output draws, float64, NaN where nothing is drawn.

        Outputs: bollinger 0 middle, 1 upper, 2 lower; macd 0 line, 1 signal,
        2 histogram; the others 0.
        """
        return self._handle.indicator_values(id, output)

    def scatter(self, x, y, settings=None, linked_subplot_idx=0, **options):
        """Markers over a band's plots; x holds data point indices or dates of the x axis."""
        self._handle.scatter(_scatter_x(x), y, _settings(_vexmira.ScatterSettings, settings, options), linked_subplot_idx)

    # Live data --------------------------------------------------------------

    def append_points(self, plots=(), dates=None, markers=None, row=0, col=0):
        """Appends points to every line, bar, candlestick and area plot of the subplot at (row, col) together.

        plots: one entry per such plot, top band first, each band's in the order the plots were added, all of
        one length: y values (a number, sequence, numpy array or pandas Series) for a line, bar or area; for
        candles a tuple (open, high, low, close), a dict with those keys, or a DataFrame with those columns
        (any case). dates: one per new point when the x axis has dates; time points must not decrease, nor
        start before the axis's newest (ValueError). markers: None, or one (x, y) pair per
        scatter plot of the subplot, x data point indices of the axis as the new points leave it; with
        markers, plots may be empty.

        Any thread may call it (the GIL is released while the points are queued); they are drawn with the
        subplot's next frame. Bad points raise ValueError or TypeError and change nothing.
        """
        self._handle.append_points([_live_entry(entry) for entry in plots], to_dates(dates),
                                   _live_markers(markers), row, col)

    def update_newest_point(self, plots=(), markers=None, row=0, col=0):
        """Replaces the newest point of every line, bar, candlestick and area plot (the forming candle).

        plots: one entry per plot as for :meth:`append_points`, one point each (numbers are fine). markers:
        None keeps the markers; else one (x, y) pair per scatter plot replaces its markers on the newest
        point ((), () removes them). Any thread, like :meth:`append_points`.
        """
        self._handle.update_newest_point([_live_entry(entry) for entry in plots], _live_markers(markers), row, col)

    # Axes, view and look ----------------------------------------------------

    def set_x_axis_settings(self, settings=None, linked_subplot_idx=None, **options):
        """Ticks, gridlines and colours of the x axis of one band, or of every band when no index is given, and
        the time zone its dates are told in. Fields of XAxisSettings as keywords.

        Dates given as a pandas index or Series with a time zone set the zone of the subplot's axis until a
        call here names one (time_zone=, or a whole XAxisSettings record); a call that names none keeps it.
        """
        record = _settings(_vexmira.XAxisSettings, settings, options) or _vexmira.XAxisSettings()
        named = settings is not None or "time_zone" in options
        if not named and self._active in self._data_zones:
            record.time_zone = self._data_zones[self._active]
        self._handle.set_x_axis_settings(record, linked_subplot_idx)
        # A copy: the caller may change the record afterwards.
        self._x_axis_calls[self._active] = (_settings(_vexmira.XAxisSettings, record, dict(time_zone=record.time_zone)),
                                            linked_subplot_idx)
        if named:
            self._named_zones.add(self._active)

    def set_y_axis_settings(self, settings=None, linked_subplot_idx=None, **options):
        """Ticks, gridlines, colours and the last-value tag of the y axis of one band, or of every band.
        Fields of YAxisSettings as keywords."""
        self._handle.set_y_axis_settings(
            _settings(_vexmira.YAxisSettings, settings, options) or _vexmira.YAxisSettings(), linked_subplot_idx)

    def set_camera_settings(self, settings=None, linked_subplot_idx=None, **options):
        """Zoom and pan speeds of one band, or of every band. Fields of CameraSettings as keywords."""
        self._handle.set_camera_settings(
            _settings(_vexmira.CameraSettings, settings, options) or _vexmira.CameraSettings(), linked_subplot_idx)

    def set_x_limits(self, min=None, max=None):
        """Visible x range: data point indices or dates of the x axis; None is the first (last) point."""
        self._handle.set_x_limits(to_x_limit(min, "min"), to_x_limit(max, "max"))

    def set_y_limits(self, min=None, max=None, linked_subplot_idx=None):
        """Shows y from min to max on one band, or on every band, and keeps zoom and pan within them; None
        leaves that side open."""
        self._handle.set_y_limits(min, max, linked_subplot_idx)

    def pin_y_axis(self, pin, linked_subplot_idx=None):
        """Pinned (True): y follows the visible data. Unpinned: y zooms and pans freely within the data's range."""
        self._handle.pin_y_axis(pin, linked_subplot_idx)

    def link_y_axis(self, link):
        """Linked (True): a vertical drag moves every band. Either way every band is unpinned."""
        self._handle.link_y_axis(link)

    def set_background_color(self, color):
        """The active subplot's background colour."""
        self._handle.set_background_color(color)

    def set_crosshair_settings(self, settings=None, **options):
        """The crosshair and its value labels. Fields of CrosshairSettings as keywords."""
        self._handle.set_crosshair_settings(
            _settings(_vexmira.CrosshairSettings, settings, options) or _vexmira.CrosshairSettings())

    def set_hover_value_settings(self, settings=None, **options):
        """The value popup at the mouse. Fields of HoverValueSettings as keywords."""
        self._handle.set_hover_value_settings(
            _settings(_vexmira.HoverValueSettings, settings, options) or _vexmira.HoverValueSettings())

    def set_draw_line_settings(self, settings=None, **options):
        """Lines the user draws. Fields of DrawLineSettings as keywords."""
        self._handle.set_draw_line_settings(
            _settings(_vexmira.DrawLineSettings, settings, options) or _vexmira.DrawLineSettings())

    # Drawings ---------------------------------------------------------------
    # A point is (x, price): x an index, a string date or a datetime of the
    # x axis's kind. Each add returns the drawing's id.

    def add_price_line(self, price, settings=None, linked_subplot_idx=0, **options):
        """A horizontal line at ``price`` across the band, its ``label`` (if any) on the y axis."""
        return self._handle.add_price_line(
            price, _settings(_vexmira.PriceLineSettings, settings, options) or _vexmira.PriceLineSettings(),
            linked_subplot_idx)

    def add_trend_line(self, start, end, settings=None, linked_subplot_idx=0, **options):
        """A line from ``start`` to ``end``, each an (x, price) pair."""
        (from_x, from_price), (to_x, to_price) = start, end
        return self._handle.add_trend_line(
            to_x_limit(from_x, "start x"), from_price, to_x_limit(to_x, "end x"), to_price,
            _settings(_vexmira.DrawLineSettings, settings, options) or _vexmira.DrawLineSettings(),
            linked_subplot_idx)

    def add_note(self, at, text, settings=None, linked_subplot_idx=0, **options):
        """A marker with a short text at ``at``, an (x, price) pair."""
        x, price = at
        return self._handle.add_note(
            to_x_limit(x, "note x"), price, text,
            _settings(_vexmira.NoteSettings, settings, options) or _vexmira.NoteSettings(), linked_subplot_idx)

    def remove_drawing(self, id):
        """Removes the drawing with this id (from add_price_line, add_trend_line or add_note)."""
        self._handle.remove_drawing(id)

    def clear_drawings(self):
        """Removes every drawing of the active subplot."""
        self._handle.clear_drawings()

    def save_drawings(self, row=0, col=0):
        """The subplot's drawings as JSON text (format in docs/guide.md)."""
        return self._handle.save_drawings(row, col)

    def load_drawings(self, json, row=0, col=0):
        """Replaces the subplot's drawings by those in ``json``; bad JSON raises ValueError."""
        self._handle.load_drawings(json, row, col)

    def set_x_label(self, text, settings=None, **options):
        """The label under the x axis. Fields of AxisLabelSettings as keywords."""
        self._handle.set_x_label(text, _settings(_vexmira.AxisLabelSettings, settings, options))

    def set_y_label(self, text, settings=None, **options):
        """The label beside the y axis. Fields of AxisLabelSettings as keywords."""
        self._handle.set_y_label(text, _settings(_vexmira.AxisLabelSettings, settings, options))

    def set_title(self, text, settings=None, **options):
        """The title above the subplot. Fields of TitleLabelSettings as keywords."""
        self._handle.set_title(text, _settings(_vexmira.TitleLabelSettings, settings, options))

    def set_legend(self, entries, settings=None, linked_subplot_idx=0, **options):
        """One label per plot of the band, or (label, left_color, right_color) items."""
        self._handle.set_legend(
            [_legend_entry(entry) for entry in entries],
            _settings(_vexmira.LegendSettings, settings, options), linked_subplot_idx)

    # Window and pixels ----------------------------------------------------

    def start(self):
        """Shows the window until it is closed (Ctrl+C closes it and raises KeyboardInterrupt).

        The GIL is released meanwhile. Afterwards the plotter is fresh and empty. The only call that needs a
        screen: without a reachable display server it raises RuntimeError, while :meth:`save` and
        :meth:`grab` render on a private one.
        """
        self._handle.start()
        self._forget_time_zones()

    def widget(self):
        """The chart (its subplots with titles and axis labels) as a PyQt6 ``QWidget`` for a PyQt6 layout.

        The application's event loop drives it; :meth:`start` is not called. Keep this plotter referenced while
        the widget is in use: the plotter owns it, and deleting the plotter takes it out of the layout. The
        ``QApplication`` must share OpenGL contexts::

            QApplication.setAttribute(Qt.ApplicationAttribute.AA_ShareOpenGLContexts)  # before QApplication(...)

        Raises RuntimeError when PyQt6 is missing or runs on another Qt than vexmira.
        """
        wrap, widget_class = _pyqt6_wrapping()
        return wrap(self._handle.widget_address(), widget_class)

    def link_x(self, other, row=0, col=0, other_row=0, other_col=0):
        """Makes the subplot at (row, col) and ``other``'s at (other_row, other_col) follow each other.

        Panning, zooming and hovering one moves the other's x view and crosshair, by date when both x axes
        have dates of one kind, by index otherwise. ``other`` may be this plotter (two cells of its grid).
        """
        self._handle.link_x(other._handle, row, col, other_row, other_col)

    def unlink_x(self, row=0, col=0):
        """Takes the subplot at (row, col) out of the charts it follows."""
        self._handle.unlink_x(row, col)

    def grab(self, row=0, col=0):
        """The subplot at (row, col) rendered now: an (height, width, 4) uint8 RGBA array."""
        return self._handle.grab(row, col)

    def save(self, path, row=0, col=0, width=None, height=None, scale=1.0):
        """Writes the subplot at (row, col) with its title and axis labels to a PNG or JPEG file, chosen by the
        extension, at the window's size or width x height, scale image pixels per pixel. Written whole or not
        at all. Needs no display. path: str, bytes or os.PathLike; the file gets the name's bytes as they are
        (os.fsencode), UTF-8 or not."""
        self._handle.save(os.fsencode(path), row, col, width, height, scale)

    def png(self, row=0, col=0, width=None, height=None, scale=1.0):
        """The PNG file :meth:`save` would write, as bytes."""
        with tempfile.TemporaryDirectory(prefix="vexmira-") as directory:
            path = os.path.join(directory, "chart.png")
            self.save(path, row, col, width, height, scale)
            with open(path, "rb") as file:
                return file.read()

    def _repr_png_(self):
        """The subplot at (0, 0) for a notebook's inline display, at :attr:`repr_scale` image pixels per
        pixel and shown at its size in pixels."""
        data = self.png(scale=self.repr_scale)
        width, height = struct.unpack(">II", data[16:24])
        return data, {"width": round(width / self.repr_scale), "height": round(height / self.repr_scale)}

    def _forget_time_zones(self):
        self._active = (0, 0)
        self._x_axis_calls = {}  # per subplot, the latest x-axis settings and band they were sent with
        self._named_zones = set()  # subplots whose caller named a zone
        self._data_zones = {}  # per subplot, the zone its dates came with

    def _adopt_time_zone(self, zone):
        """Tells the active subplot's dates in the zone they came with, unless the caller named one."""
        if zone is None or self._active in self._named_zones:
            return
        latest, band = self._x_axis_calls.get(self._active, (None, None))
        record = _settings(_vexmira.XAxisSettings, latest, dict(time_zone=zone))
        try:
            # The latest call sent again with only the zone changed changes nothing else.
            self._handle.set_x_axis_settings(record, band)
        except ValueError:
            warnings.warn(f"vexmira: the dates' time zone {zone!r} has no IANA name; the x axis stays in UTC",
                          stacklevel=3)
            return
        self._data_zones[self._active] = zone
        self._x_axis_calls[self._active] = (record, band)

    def read_csv(self, path):
        """Candles from a CSV file naming Open, High, Low, Close and optionally Date."""
        return CandleData(*self._handle.read_csv(os.fspath(path)))


def _show_fields_as_keywords(methods):
    """Gives each method taking a settings record's fields as ``**options`` a signature naming those fields as
    keyword parameters with their defaults, so help(), notebooks and editors without the stubs list them."""
    for name, record_type in methods.items():
        method = getattr(Plotter, name)
        signature = inspect.signature(method)
        kept = [parameter for parameter in signature.parameters.values()
                if parameter.kind is not inspect.Parameter.VAR_KEYWORD]
        defaults = record_type()
        named = {parameter.name for parameter in kept}
        fields = [inspect.Parameter(field, inspect.Parameter.KEYWORD_ONLY, default=getattr(defaults, field))
                  for field in record_type.fields if field not in named]
        method.__signature__ = signature.replace(parameters=kept + fields)


_show_fields_as_keywords({
    "__init__": _vexmira.PlotterArgs,
    "line": _vexmira.LineSettings,
    "bar": _vexmira.BarSettings,
    "candlestick": _vexmira.CandlestickSettings,
    "indicator": _vexmira.IndicatorSettings,
    "scatter": _vexmira.ScatterSettings,
    "set_x_axis_settings": _vexmira.XAxisSettings,
    "set_y_axis_settings": _vexmira.YAxisSettings,
    "set_camera_settings": _vexmira.CameraSettings,
    "set_crosshair_settings": _vexmira.CrosshairSettings,
    "set_hover_value_settings": _vexmira.HoverValueSettings,
    "set_draw_line_settings": _vexmira.DrawLineSettings,
    "add_price_line": _vexmira.PriceLineSettings,
    "add_trend_line": _vexmira.DrawLineSettings,
    "add_note": _vexmira.NoteSettings,
    "set_x_label": _vexmira.AxisLabelSettings,
    "set_y_label": _vexmira.AxisLabelSettings,
    "set_title": _vexmira.TitleLabelSettings,
    "set_legend": _vexmira.LegendSettings,
})


def _index_dates(values, dates):
    """The dates for plotted values: ``dates`` when given, else the DatetimeIndex of pandas Series values.

    Series are taken by position, so Series of one plot must share one index: pairing values of different
    rows would draw a wrong picture."""
    indexes = {name: value.index for name, value in values.items() if _is_series(value)}
    first = next(iter(indexes.items()), None)
    if first is None:
        return dates
    for name, index in indexes.items():
        if not index.equals(first[1]):
            raise ValueError(
                f"{first[0]} and {name} are pandas Series with different indexes, and values are paired by "
                "position: align them first (take them from one DataFrame, or reindex one like the other)")
    if dates is None and len(indexes) == len(values) and _is_datetime_index(first[1]):
        return first[1]
    return dates


def _is_series(value):
    return _pd is not None and isinstance(value, _pd.Series)


def _is_datetime_index(index):
    return _pd is not None and isinstance(index, _pd.DatetimeIndex)


def _pyqt6_wrapping():
    """sip's wrapinstance and PyQt6's QWidget, once PyQt6 is known to run on vexmira's own Qt."""
    try:
        from PyQt6 import QtCore, QtWidgets, sip
    except ImportError as error:
        raise RuntimeError(
            "Plotter.widget() needs PyQt6 built on the Qt vexmira uses "
            f"(Qt {_vexmira.QT_VERSION}; on Debian the python3-pyqt6 package): {error}"
        ) from error
    ours = _vexmira.QT_VERSION.split(".")[:2]
    if QtCore.QT_VERSION_STR.split(".")[:2] != ours:
        raise RuntimeError(
            f"PyQt6 is built on Qt {QtCore.QT_VERSION_STR} but vexmira on Qt {_vexmira.QT_VERSION}: their widgets "
            "cannot mix. Use a PyQt6 built on the same Qt (on Debian the python3-pyqt6 package)."
        )
    application = QtWidgets.QApplication.instance()
    if application is None or sip.unwrapinstance(application) != _vexmira._application_address():
        raise RuntimeError(
            "PyQt6 runs on another copy of Qt than vexmira (a PyQt6 that brings its own Qt libraries): their "
            "widgets cannot mix. Use a PyQt6 built on the system's Qt (on Debian the python3-pyqt6 package)."
        )
    return sip.wrapinstance, QtWidgets.QWidget


def _scatter_x(x):
    """Scatter x as indices, or as dates when it names any."""
    if isinstance(x, (list, tuple)) and all(isinstance(v, numbers.Real) and not isinstance(v, bool) for v in x):
        return np.asarray(x)  # indices; the extension names any other dtype it refuses
    if not isinstance(x, np.ndarray) and getattr(getattr(x, "dtype", None), "kind", "O") in "iufb":
        x = np.asarray(x)  # a pandas Series or Index of numbers
    if isinstance(x, np.ndarray) and x.dtype.kind not in "MUO":
        return x  # indices, or refused by the extension with the dtype named
    return to_dates(x, "x")


_CANDLE_FIELDS = ("open", "high", "low", "close")


def _live_entry(entry):
    """A candle entry as an (open, high, low, close) tuple of arrays, or y values as an array."""
    if isinstance(entry, tuple):
        return tuple(np.atleast_1d(np.asarray(field)) for field in entry)
    columns = getattr(entry, "columns", None)
    if columns is not None:  # a pandas DataFrame: its columns by name, whatever their case
        names = {str(name).lower(): name for name in columns}
        missing = [field for field in _CANDLE_FIELDS if field not in names]
        if missing:
            raise ValueError(f"a DataFrame entry needs the columns Open, High, Low and Close, got {list(columns)}")
        return tuple(entry[names[field]].to_numpy() for field in _CANDLE_FIELDS)
    if isinstance(entry, dict):
        missing = [field for field in _CANDLE_FIELDS if field not in entry]
        if missing:
            raise ValueError(f"a candle entry needs the keys open, high, low and close; missing {missing}")
        return tuple(np.atleast_1d(np.asarray(entry[field])) for field in _CANDLE_FIELDS)
    if hasattr(entry, "to_numpy"):  # a pandas Series
        entry = entry.to_numpy()
    return np.atleast_1d(np.asarray(entry))


def _live_markers(markers):
    """None, or one (x, y) pair of arrays per scatter plot."""
    if markers is None:
        return None
    pairs = []
    for pair in markers:
        if isinstance(pair, (str, bytes)) or len(pair) != 2:
            raise TypeError(f"markers are (x, y) pairs, one per scatter plot, got {pair!r}")
        x, y = (np.atleast_1d(np.asarray(values)) for values in pair)
        pairs.append((x.astype(np.int32) if x.size == 0 else x, y))
    return pairs
