"""The Plotter calls from Python: what they change, what they refuse, and the
records and lifecycle around them."""

import ctypes
import gc
import os
import re
import signal
import threading
import weakref

import numpy as np
import pytest

import vexmira
from conftest import candles, daily_dates

SAMPLE_CSV = os.path.join(os.path.dirname(__file__), "..", "..", "examples", "data", "sample_candles.csv")


@pytest.fixture
def charted(plotter):
    """A plotter with 60 candles in its one band, and their close."""
    open_, high, low, close = candles()
    plotter.candlestick(open_, high, low, close)
    return plotter, close


# Each refused call raises with the message given and leaves the picture as it was.
REFUSED = [
    # Arguments the library would answer by ending the process.
    ("line colour out of range", lambda p, c: p.line(c, color=(2, 0, 0)), ValueError, "Color RGBA entries must be a value between 0 and 1."),
    ("line colour too long", lambda p, c: p.line(c, color=(0, 0, 0, 1, 1)), ValueError, "Color must be an array of length 1-4 (RGBA)"),
    ("line colour NaN", lambda p, c: p.line(c, color=(float("nan"),)), ValueError, "between 0 and 1"),
    ("line colour string", lambda p, c: p.line(c, color="#12345"), ValueError, "\"#rrggbb\""),
    ("scatter colour", lambda p, c: p.scatter([1, 2], c[:2], color=(0, -1, 0)), ValueError, "between 0 and 1"),
    ("background colour", lambda p, c: p.set_background_color((1.5,)), ValueError, "background color: Color RGBA"),
    ("background colour name", lambda p, c: p.set_background_color("red"), ValueError, "\"#rrggbb\""),
    ("plot band beyond", lambda p, c: p.line(c, linked_subplot_idx=1), ValueError, "linked_subplot_idx 1 names no linked subplot"),
    ("plot band below", lambda p, c: p.line(c, linked_subplot_idx=-2), ValueError, "linked_subplot_idx -2"),
    ("axis band beyond", lambda p, c: p.set_x_axis_settings(linked_subplot_idx=3), ValueError, "linked_subplot_idx 3"),
    ("y limits band below", lambda p, c: p.set_y_limits(0, 1, linked_subplot_idx=-5), ValueError, "linked_subplot_idx -5"),
    ("pin band beyond", lambda p, c: p.pin_y_axis(True, linked_subplot_idx=2), ValueError, "linked_subplot_idx 2"),
    ("legend band below", lambda p, c: p.set_legend(["a"], linked_subplot_idx=-3), ValueError, "linked_subplot_idx -3"),
    ("scatter band beyond", lambda p, c: p.scatter([1], c[:1], linked_subplot_idx=1), ValueError, "linked_subplot_idx 1"),
    # Checked in the binding before anything reaches the library.
    ("candle lengths", lambda p, c: p.candlestick(c, c[:5], c, c), ValueError, "high has 5 entries but open has 60"),
    ("date count", lambda p, c: p.line(c, dates=daily_dates(10)), ValueError, "dates has 10 entries but y has 60"),
    ("scatter lengths", lambda p, c: p.scatter([1, 2, 3], c[:2]), ValueError, "x has 3 entries but y has 2"),
    ("two dimensions", lambda p, c: p.line(np.zeros((2, 30), dtype=np.float32)), ValueError, "y must be one-dimensional"),
    ("strings as values", lambda p, c: p.line(["a"] * 60), TypeError, "y must hold real numbers, got dtype <U1"),
    ("dates as values", lambda p, c: p.line(daily_dates()), TypeError, "y must hold real numbers"),
    ("float indices", lambda p, c: p.scatter(np.array([0.5]), c[:1]), TypeError, "x must hold integer data point indices"),
    ("float index list", lambda p, c: p.scatter([1, 0.5], c[:2]), TypeError, "x must hold integer data point indices, got dtype float64"),
    ("mixed dates", lambda p, c: p.line(c, dates=["2024-01-01"] + [np.datetime64("2024-01-02")] * 59), TypeError, "all strings or all datetimes"),
    ("NaT date", lambda p, c: p.line(c, dates=np.array(["NaT"] * 60, dtype="datetime64[ns]")), ValueError, "NaT"),
    ("unknown field", lambda p, c: p.set_x_axis_settings(bogus=1), TypeError, "XAxisSettings has no field \"bogus\""),
    ("field type", lambda p, c: p.set_title("x", font_size="big"), TypeError, "TitleLabelSettings.font_size must be an int"),
    ("hover mode name", lambda p, c: p.set_hover_value_settings(mode="sometimes"), ValueError, "HoverValueSettings.mode must be one of"),
    ("marker shape name", lambda p, c: p.scatter([1], c[:1], shape="star"), ValueError, "ScatterSettings.shape must be one of"),
    ("settings of another kind", lambda p, c: p.line(c, settings=vexmira.BarSettings()), TypeError, "settings must be a LineSettings"),
    # The library's std::invalid_argument and std::runtime_error, with its message.
    ("empty data", lambda p, c: p.line([]), ValueError, "Plot data must not be empty."),
    ("other length", lambda p, c: p.line(c[:10]), ValueError, "All plots must have the same number of data points."),
    ("no such subplot", lambda p, c: p.set_active_subplot(3, 3), RuntimeError, "Cannot activate subplot at row: 3, col: 3, it does not exist."),
    ("height count", lambda p, c: p.resize_linked_subplots([0.5, 0.5]), RuntimeError, "Number of subplot heights must match the number of subplots"),
    ("band height", lambda p, c: p.add_linked_subplot(1.5), ValueError, "Linked subplot height must be greater than 0"),
    ("legend count", lambda p, c: p.set_legend(["a", "b"]), ValueError, "must equal the number of plots"),
    ("y limits order", lambda p, c: p.set_y_limits(5, 1), ValueError, ""),
    ("string x limit without dates", lambda p, c: p.set_x_limits("2024-01-01"), ValueError, "A string x limit needs string or time point dates on the x axis."),
    ("unknown time zone", lambda p, c: p.set_x_axis_settings(time_zone="Mars/Olympus"), ValueError, 'Unknown time zone "Mars/Olympus": give an IANA name such as "America/New_York", or "UTC".'),
    ("axis ticks", lambda p, c: p.set_x_axis_settings(min_num_ticks=0), ValueError, "minNumTicks"),
    ("fit margin", lambda p, c: p.set_y_axis_settings(fit_margin=-1), ValueError, "YAxisSettings.fitMargin must be"),
    ("newest room", lambda p, c: p.set_camera_settings(newest_room_points=-1), ValueError, "CameraSettings.newestRoomPoints must be"),
    ("y scale name", lambda p, c: p.set_y_axis_settings(scale="logarithmic"), ValueError, 'YAxisSettings.scale must be one of "linear", "log", "percent"'),
    ("legend corner name", lambda p, c: p.set_legend(["a"], corner="middle"), ValueError, 'LegendSettings.corner must be one of "top_right"'),
]


@pytest.mark.parametrize("call, error, message", [case[1:] for case in REFUSED], ids=[case[0] for case in REFUSED])
def test_refused_call_raises_and_changes_nothing(charted, call, error, message):
    plotter, close = charted
    before = plotter.grab()
    with pytest.raises(error, match=re.escape(message)):
        call(plotter, close)
    np.testing.assert_array_equal(plotter.grab(), before)


@pytest.mark.parametrize("first, refused, message", [
    (lambda p: p.set_y_axis_settings(scale="log"), lambda p: p.set_y_limits(0, 150),
     "A log y axis shows only values above 0, so 0 cannot be a y limit."),
    (lambda p: p.set_y_limits(-5, 150), lambda p: p.set_y_axis_settings(scale="log"),
     "A log y axis shows only values above 0, so -5 cannot be a y limit."),
], ids=["limit at zero on a log axis", "log axis under a limit below zero"])
def test_log_scale_and_limits_at_or_below_zero_refuse_each_other(charted, first, refused, message):
    plotter, close = charted
    first(plotter)
    before = plotter.grab()
    with pytest.raises(ValueError, match=re.escape(message)):
        refused(plotter)
    np.testing.assert_array_equal(plotter.grab(), before)


@pytest.mark.parametrize("arguments, error, message", [
    (dict(color_mode="sepia"), ValueError, "PlotterArgs.color_mode must be one of \"light\", \"dark\""),
    (dict(font="comic"), ValueError, "PlotterArgs.font must be one of"),
    (dict(width=0), ValueError, "PlotterArgs.width must be greater than 0."),
    (dict(heigth=300), TypeError, "PlotterArgs has no field \"heigth\""),
])
def test_refused_plotter_arguments(arguments, error, message):
    with pytest.raises(error, match=re.escape(message)):
        vexmira.Plotter(**arguments)


# Each call changes the picture of the charted plotter.
VISIBLE = [
    ("background", lambda p, c: p.set_background_color("#336699")),
    ("y limits", lambda p, c: p.set_y_limits(50, 150)),
    ("x limits", lambda p, c: p.set_x_limits(10, 30)),
    ("x gridlines", lambda p, c: p.set_x_axis_settings(gridline_color="#ff0000", gridline_width=3)),
    ("y axis record", lambda p, c: p.set_y_axis_settings(vexmira.YAxisSettings(show_gridlines=False))),
    ("no last-value tag", lambda p, c: p.set_y_axis_settings(show_last_value=False)),
    ("y fit margin", lambda p, c: p.set_y_axis_settings(fit_margin=0.5)),
    ("log scale", lambda p, c: p.set_y_axis_settings(scale="log")),
    ("percent scale", lambda p, c: p.set_y_axis_settings(scale="percent")),
    ("legend corner", lambda p, c: p.set_legend(["Price"], corner="bottom_left")),
    ("second band", lambda p, c: p.add_linked_subplot(0.3)),
    ("resized bands", lambda p, c: (p.add_linked_subplot(0.3), p.resize_linked_subplots([0.5, 0.5]))),
    ("legend", lambda p, c: p.set_legend(["Price"])),
    ("legend item", lambda p, c: p.set_legend([("Price", "#00ff00", (1, 0, 0))], font_size=20)),
    ("line", lambda p, c: p.line(c, color="#0000ff", width=3.0)),
    ("bar in a band", lambda p, c: (p.add_linked_subplot(0.3), p.bar(c, linked_subplot_idx=-1, color="#000000"))),
    ("markers", lambda p, c: p.scatter([5, 20, 40], c[[5, 20, 40]], shape="circle", color="#000000", fixed_size=False, marker_size_free=20)),
    ("candle mode", lambda p, c: p.candlestick(c, c + 1, c - 1, c, mode="close_line", up_color="#000000", down_color="#000000", line_width=5)),
]


@pytest.mark.parametrize("call", [case[1] for case in VISIBLE], ids=[case[0] for case in VISIBLE])
def test_call_changes_the_picture(charted, call):
    plotter, close = charted
    before = plotter.grab()
    call(plotter, close)
    after = plotter.grab()
    assert before.shape != after.shape or not np.array_equal(before, after)


@pytest.mark.parametrize("record, fields, expected", [
    (vexmira.LineSettings, dict(color="#26a69a"), dict(color=pytest.approx((0x26 / 255, 0xA6 / 255, 0x9A / 255)), width=0.5)),
    (vexmira.LineSettings, dict(color=(1, 0.5)), dict(color=(1.0, 0.5))),
    (vexmira.ScatterSettings, dict(shape="triangle_up"), dict(shape="triangle_up")),
    (vexmira.ScatterSettings, dict(shape=2), dict(shape="triangle_down")),
    (vexmira.CandlestickSettings, dict(mode="close_line"), dict(mode="close_line", simple_line=False)),
    (vexmira.PlotterArgs, dict(color_mode="DARK", font="consola"), dict(color_mode="dark", font="consola", width=800)),
    (vexmira.XAxisSettings, dict(gridline_color=None), dict(gridline_color=None, init_num_ticks=8, time_zone="UTC")),
    (vexmira.XAxisSettings, dict(time_zone="Asia/Tokyo"), dict(time_zone="Asia/Tokyo")),
    (vexmira.YAxisSettings, dict(), dict(init_num_ticks=12, show_ticks=False, tick_label_decimal_places=2,
                                         show_last_value=True)),
    (vexmira.YAxisSettings, dict(show_last_value=False), dict(show_last_value=False)),
    (vexmira.AxisLabelSettings, dict(), dict(font_weight="bold", font="arial")),
    (vexmira.TitleLabelSettings, dict(font_size=20), dict(font_weight="extrabold", font_size=20)),
    (vexmira.BarSettings, dict(min_value=2.5), dict(min_value=2.5)),
    (vexmira.AreaSettings, dict(), dict(fill_alpha=0.25, base=None, width=0.5, simple_line=False)),
    (vexmira.AreaSettings, dict(base=-3, fill_alpha=1), dict(base=-3.0, fill_alpha=1.0)),
    (vexmira.HoverValueSettings, dict(mode="off"), dict(mode="off")),
    (vexmira.LegendSettings, dict(), dict(background_color=(1.0, 1.0, 1.0, 0.0), mode_background=False)),
    (vexmira.LegendSettings, dict(mode_background=True), dict(mode_background=True)),
    (vexmira.CameraSettings, dict(), dict(newest_room_points=0.0, show_short_series_whole=False)),
    (vexmira.CameraSettings, dict(newest_room_points=3, show_short_series_whole=True),
     dict(newest_room_points=3.0, show_short_series_whole=True)),
    (vexmira.YAxisSettings, dict(fit_margin=0.05), dict(fit_margin=0.05)),
    (vexmira.YAxisSettings, dict(), dict(scale="linear")),
    (vexmira.YAxisSettings, dict(scale="LOG"), dict(scale="log")),
    (vexmira.YAxisSettings, dict(scale=2), dict(scale="percent")),
    (vexmira.LegendSettings, dict(), dict(corner="top_right", avoid_data=True)),
    (vexmira.LegendSettings, dict(corner="bottom_left", avoid_data=False), dict(corner="bottom_left", avoid_data=False)),
])
def test_settings_records_from_keywords(record, fields, expected):
    built = record(**fields)
    assert {name: getattr(built, name) for name in expected} == expected
    assert built == record(**{name: getattr(built, name) for name in record.fields})


def test_band_indices_are_checked_against_the_active_subplot(charted):
    plotter, close = charted
    plotter.add_subplot(0, 1)
    plotter.add_linked_subplot(0.3)
    plotter.line(close, linked_subplot_idx=-1)
    plotter.set_active_subplot(0, 0)
    with pytest.raises(ValueError, match="the active subplot has 1 linked subplot"):
        plotter.line(close, linked_subplot_idx=1)
    plotter.set_active_subplot(0, 1)
    plotter.bar(close, linked_subplot_idx=0)


def test_keywords_override_a_given_record(charted):
    merged = vexmira._plotter._settings(vexmira.LineSettings, vexmira.LineSettings(width=2.0, color="#ff0000"),
                                        dict(width=3.0))
    assert (merged.width, merged.color) == (3.0, (1.0, 0.0, 0.0))


def test_read_csv_gives_float32_candles_and_string_dates(plotter):
    data = plotter.read_csv(SAMPLE_CSV)
    assert [array.dtype for array in data[:4]] == [np.float32] * 4
    assert len(data.open) == len(data.dates) == 2500
    assert (data.dates[0], float(data.open[0])) == ("2015-01-02", pytest.approx(84.32))
    with pytest.raises(RuntimeError):
        plotter.read_csv("/nonexistent/candles.csv")


def test_start_releases_the_gil_and_the_plots_data(charted):
    plotter, _ = charted
    y = np.linspace(90, 110, 60, dtype=np.float32)
    plotter.line(y)
    held = weakref.ref(y)
    del y
    # Quitting is posted to the GUI thread's loop, so this thread may ask; it can
    # only run at all while start() has released the GIL.
    quit_loop = ctypes.CDLL("libQt6Core.so.6")._ZN16QCoreApplication4quitEv
    started, finished = threading.Event(), threading.Event()

    def ask_to_quit():
        started.set()
        while not finished.wait(0.05):
            quit_loop()

    helper = threading.Thread(target=ask_to_quit)
    helper.start()
    try:
        plotter.start()
    finally:
        finished.set()
        helper.join()
    assert started.is_set()
    gc.collect()
    assert held() is None
    assert plotter._handle.held_arrays() == []
    plotter.line(candles()[3])  # the fresh window takes plots again
    assert len(plotter._handle.held_arrays()) == 1


def test_ctrl_c_ends_start_with_keyboard_interrupt(charted):
    plotter, _ = charted
    with pytest.raises(KeyboardInterrupt):
        threading.Timer(0.5, os.kill, (os.getpid(), signal.SIGINT)).start()
        plotter.start()
    assert plotter._handle.held_arrays() == []


def test_calls_from_another_thread_are_refused(charted):
    plotter, close = charted
    errors = []
    thread = threading.Thread(target=lambda: errors.append(_raised(lambda: plotter.line(close))))
    thread.start()
    thread.join()
    assert isinstance(errors[0], RuntimeError) and "thread" in str(errors[0])


def _raised(call):
    try:
        call()
    except Exception as error:  # noqa: BLE001 - the test inspects it
        return error
    return None
