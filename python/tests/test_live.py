"""append_points and update_newest_point: live data from any Python thread."""

import gc
import threading
import weakref

import numpy as np
import pytest

import vexmira
from conftest import candles

ORANGE = (0xFF, 0x80, 0x00, 0xFF)


def points_on_axis(plotter):
    """The subplot's number of points: a marker beyond the axis is refused with its extent (needs one
    scatter plot)."""
    with pytest.raises(ValueError, match=r"whose points are 0 to (\d+)\.") as refused:
        plotter.append_points(markers=[([10**9], [0.0])])
    return int(refused.value.args[0].rsplit(" ", 1)[1].rstrip(".")) + 1


@pytest.fixture
def candles_and_marker(plotter):
    """Candles, a volume line below them and one scatter plot over the candles."""
    open_, high, low, close = candles(20)
    plotter.candlestick(open_, high, low, close)
    plotter.scatter([3], [float(high[3])])
    plotter.add_linked_subplot(0.3)
    plotter.line(np.arange(20, dtype=np.float32), linked_subplot_idx=1)
    return plotter


@pytest.mark.parametrize("candle", [
    (np.array([101.0]), [103.0], (99.0,), np.array([102.0], dtype=np.float64)),
    {"open": 101.0, "high": 103.0, "low": 99.0, "close": 102.0},
], ids=["tuple_of_sequences", "dict_of_numbers"])
def test_append_points_grows_every_plot_together(candles_and_marker, candle):
    candles_and_marker.append_points([candle, [20.0]], markers=[([20], [104.0])])
    assert points_on_axis(candles_and_marker) == 21


def test_a_dataframe_of_candles_and_a_series_of_volumes(candles_and_marker):
    pd = pytest.importorskip("pandas")
    rows = pd.DataFrame({"Open": [1.0, 2.0], "HIGH": [3.0, 4.0], "low": [0.0, 1.0], "Close": [2.0, 3.0]})
    candles_and_marker.append_points([rows, pd.Series([5.0, 6.0])])
    assert points_on_axis(candles_and_marker) == 22


def test_update_newest_point_takes_numbers(candles_and_marker):
    candles_and_marker.update_newest_point([(100.0, 120.0, 90.0, 110.0), 7.0], markers=[([19], [121.0])])
    assert points_on_axis(candles_and_marker) == 20


def test_an_update_changes_the_picture(plotter):
    # The ten bars fill the view, the newest one whole.
    plotter.set_camera_settings(newest_room_points=1.0, show_short_series_whole=True)
    plotter.bar(np.zeros(10, dtype=np.float32), width_ratio=1.0, color="#ff8000")
    plotter.set_y_limits(0, 2)
    plotter.set_x_axis_settings(show_gridlines=False)
    plotter.set_y_axis_settings(show_gridlines=False)
    before = plotter.grab()
    plotter.update_newest_point([1.5])
    after = plotter.grab()
    height, width = after.shape[:2]
    # The newest bar is the rightmost column of bars; half the band's height is then orange there.
    changed = np.argwhere(np.any(before != after, axis=2))
    assert len(changed) > 0
    column = int(np.median(changed[:, 1]))
    assert column > width // 2
    assert tuple(after[height // 2, column]) == ORANGE


@pytest.mark.parametrize("call, error, message", [
    (lambda p: p.append_points([[1.0]]), ValueError,
     "1 plot entries were given, but the subplot has 2 line, bar, candlestick and area plots"),
    (lambda p: p.append_points([(1.0, 2.0, 0.0), [1.0]]), ValueError,
     r"plot entry 0 is a tuple, which names a candle: give \(open, high, low, close\), got 3 values"),
    (lambda p: p.append_points([(1, 2, 0, 1), [1.0, 2.0]]), ValueError,
     "Plot entry 1 has 2 points, but entry 0 has 1"),
    (lambda p: p.append_points([(1, 2, 0, 1), ["a"]]), TypeError, "plot entry 1 must hold real numbers"),
    (lambda p: p.append_points([(1, 2, 0, 1), [1.0]], markers=[([1.5], [1.0])]), TypeError,
     "x of marker entry 0 must hold integer data point indices"),
    (lambda p: p.append_points([(1, 2, 0, 1), [1.0]], markers=[([25], [1.0])]), ValueError,
     "Marker entry 0: index 25 lies outside the x axis, whose points are 0 to 20."),
    (lambda p: p.update_newest_point([(1, 2, 0, 1), 1.0], markers=[([3], [1.0])]), ValueError,
     "updateNewestPoint places markers on the newest point, index 19, not on 3."),
    (lambda p: p.append_points([(1, 2, 0, 1), [1.0]], dates=["x"]), ValueError,
     "The x axis is labelled by index: give no dates."),
], ids=["entry_missing", "candle_of_three", "lengths_differ", "not_numbers", "marker_x_not_index",
        "marker_beyond_axis", "newest_marker_elsewhere", "dates_on_index_axis"])
def test_refused_points_raise_and_change_nothing(candles_and_marker, call, error, message):
    with pytest.raises(error, match=message):
        call(candles_and_marker)
    assert points_on_axis(candles_and_marker) == 20


def test_appended_time_points_must_not_run_backwards(plotter):
    days = np.arange("2024-01-01", "2024-01-11", dtype="datetime64[D]").astype("datetime64[ns]")
    plotter.line(np.arange(10, dtype=np.float32), dates=days)
    with pytest.raises(ValueError, match="date 0 is earlier than the newest date of the x axis"):
        plotter.append_points([[1.0]], dates=days[3:4])
    with pytest.raises(ValueError, match="date 1 is earlier than date 0"):
        plotter.append_points([[1.0, 2.0]], dates=days[[9, 8]] + np.timedelta64(3, "D"))
    plotter.append_points([[1.0]], dates=days[-1:])  # the same day again is fine


def test_a_subplot_without_plots_raises_runtime_error(plotter):
    with pytest.raises(RuntimeError, match="it has no line, bar, candlestick or area plot"):
        plotter.append_points([[1.0]])


def test_threads_feed_without_losing_points(plotter):
    plotter.line(np.zeros(1, dtype=np.float32))
    plotter.scatter([0], [0.0])  # for points_on_axis
    threads, per_thread = 4, 250
    errors = []

    def feed(number):
        try:
            for i in range(per_thread):
                plotter.append_points([np.array([number * 1000 + i], dtype=np.float32)])
        except Exception as error:  # noqa: BLE001 - reported by the main thread
            errors.append(error)

    feeders = [threading.Thread(target=feed, args=(n,)) for n in range(threads)]
    for feeder in feeders:
        feeder.start()
    # The main thread keeps drawing while they feed: each frame takes what was queued.
    while any(feeder.is_alive() for feeder in feeders):
        plotter.grab()
    for feeder in feeders:
        feeder.join()
    assert errors == []
    assert points_on_axis(plotter) == 1 + threads * per_thread



def test_a_plotter_dropped_on_another_thread_goes_without_blocking():
    """The last reference goes on a feeding thread while another thread still feeds: nothing waits, and the
    GUI thread releases the plotter and its arrays at its next call."""
    y = np.linspace(1, 2, 50, dtype=np.float32)
    held = weakref.ref(y)
    holder = [vexmira.Plotter(width=160, height=120)]
    holder[0].line(y)
    del y
    other = vexmira.Plotter(width=160, height=120)
    other.line(np.zeros(1, dtype=np.float32))
    stop = threading.Event()
    fed = []

    def feed_the_other():
        while not stop.is_set():
            other.append_points([np.ones(1, dtype=np.float32)])
            fed.append(1)

    def feed_then_drop():
        for _ in range(20):
            holder[0].append_points([np.ones(1, dtype=np.float32)])
        holder.clear()

    still_feeding = threading.Thread(target=feed_the_other)
    still_feeding.start()
    dropping = threading.Thread(target=feed_then_drop)
    dropping.start()
    dropping.join(timeout=30)
    try:
        assert not dropping.is_alive(), "dropping the last reference blocked"
        assert still_feeding.is_alive() and held() is not None  # handed over: nothing released yet
    finally:
        stop.set()
        still_feeding.join(timeout=30)
    assert not still_feeding.is_alive() and fed
    other.grab()  # the GUI thread's next call releases what was handed over
    gc.collect()
    assert held() is None
