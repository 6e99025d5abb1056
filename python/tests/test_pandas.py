"""vexmira.plot: a DataFrame charted in one call, the same as the calls it stands for."""

import numpy as np
import pandas as pd
import pytest

import vexmira
from conftest import candles, read_png

SIZE = dict(width=240, height=180)
ROWS = 40


def frame():
    open_, high, low, close = candles(ROWS)
    index = pd.date_range("2024-03-01", periods=ROWS, freq="D", name="Date")
    volume = np.linspace(1000, 5000, ROWS)
    return pd.DataFrame({"Open": open_, "High": high, "Low": low, "Close": close, "Volume": volume}, index=index)


def by_hand(volume=False, trader_look=True):
    """The plain Plotter calls plot(frame()) stands for."""
    df = frame()
    dates = df.index.to_numpy()
    plotter = vexmira.Plotter(**SIZE)
    if volume:
        plotter.add_linked_subplot(0.25)
    if trader_look:
        plotter.set_camera_settings(newest_room_points=3.0, show_short_series_whole=True)
        plotter.set_y_axis_settings(fit_margin=0.05, linked_subplot_idx=0)
        if volume:
            plotter.set_y_axis_settings(fit_margin=0.05, min_num_ticks=4, max_num_ticks=6, linked_subplot_idx=1)
    plotter.candlestick(df.Open.to_numpy(np.float32), df.High.to_numpy(np.float32), df.Low.to_numpy(np.float32),
                        df.Close.to_numpy(np.float32), dates=dates)
    if volume:
        plotter.bar(df.Volume.to_numpy(np.float32), linked_subplot_idx=1)
    return plotter.grab()


# Each holds the rows of frame() differently; the chart is the same.
SAME_CHART = {
    "as made": frame,
    "lower-case columns": lambda: frame().rename(columns=str.lower),
    "newest first": lambda: frame().iloc[::-1],
    "shuffled": lambda: frame().sample(frac=1.0, random_state=3),
    "Date column": lambda: frame().reset_index(),
    "date strings column": lambda: frame().reset_index().assign(Date=lambda d: d.Date.dt.strftime("%Y-%m-%d")),
    "UTC index": lambda: frame().tz_localize("UTC"),
    "float32 columns": lambda: frame().astype(np.float32),
}


@pytest.mark.parametrize("make", SAME_CHART.values(), ids=SAME_CHART.keys())
def test_plot_charts_the_frame_like_the_calls_by_hand(make):
    plotter = vexmira.plot(make(), show=False, **SIZE)
    assert isinstance(plotter, vexmira.Plotter)
    np.testing.assert_array_equal(plotter.grab(), by_hand())


def test_plot_turns_on_the_trader_look_that_a_plain_plotter_leaves_off():
    # A plain Plotter starts at the newest candle with no room after it, 150
    # candles wide, y fitted to whole numbers.
    assert not np.array_equal(vexmira.plot(frame(), show=False, **SIZE).grab(), by_hand(trader_look=False))


def test_volume_goes_to_a_band_below():
    np.testing.assert_array_equal(vexmira.plot(frame(), volume=True, show=False, **SIZE).grab(), by_hand(volume=True))


@pytest.mark.parametrize("options", [dict(mav=(3, 10)), dict(mav=5), dict(type="line"), dict(style="dark")],
                         ids=["two averages", "one average", "line", "dark"])
def test_options_change_the_chart(options):
    assert not np.array_equal(vexmira.plot(frame(), show=False, **SIZE, **options).grab(), by_hand())


def test_returned_plotter_takes_further_calls():
    plotter = vexmira.plot(frame(), mav=3, title="Prices", show=False, **SIZE)
    before = plotter.grab()
    plotter.set_y_limits(50, 150)
    assert not np.array_equal(plotter.grab(), before)


def test_savefig_writes_the_chart(tmp_path):
    path = tmp_path / "chart.png"
    plotter = vexmira.plot(frame(), savefig=str(path), **SIZE)  # saving alone does not open the window
    np.testing.assert_array_equal(read_png(path), plotter.grab())


@pytest.mark.parametrize("df, options, error, message", [
    (frame().drop(columns="Open"), {}, ValueError, "no Open column"),
    (frame().drop(columns="Volume"), dict(volume=True), ValueError, "no Volume column"),
    (frame(), dict(type="renko"), ValueError, "type must be"),
    (frame(), dict(mav=(0,)), ValueError, "mav window lengths"),
    (frame().iloc[:0], {}, ValueError, "no rows"),
    (frame().Close, {}, TypeError, "DataFrame"),
])
def test_plot_refuses(df, options, error, message):
    with pytest.raises(error, match=message):
        vexmira.plot(df, show=False, **SIZE, **options)
