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
        rising = df.Close.to_numpy() > df.Open.to_numpy()
        candle = vexmira.CandlestickSettings()
        for color, selected in ((candle.up_color, rising), (candle.down_color, ~rising)):
            plotter.bar(np.where(selected, df.Volume, np.nan).astype(np.float32), color=color, linked_subplot_idx=1)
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
    "Last as the close": lambda: frame().rename(columns={"Close": "Last"}),
    "lower-case price and vol": lambda: frame().rename(columns={"Close": "price", "Volume": "vol"}),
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
    (frame(), dict(columns={"shut": "Close"}), ValueError, "columns has no role 'shut'"),
    (frame(), dict(columns={"close": "Settle"}), ValueError, "columns names 'Settle' as the close, but the DataFrame"),
    (frame(), dict(columns=["Close"]), TypeError, "columns must be a dict"),
    (frame().assign(When="soon"), dict(columns={"date": "When"}), ValueError, "The date column 'When' holds no dates"),
    (frame().rename(columns={"Close": "Settle"}), {}, ValueError, "name it with columns="),
    (frame(), dict(time_zone="Mars/Olympus"), ValueError, "Unknown time zone"),
    (frame().Close, {}, TypeError, "DataFrame"),
])
def test_plot_refuses(df, options, error, message):
    with pytest.raises(error, match=message):
        vexmira.plot(df, show=False, **SIZE, **options)


UP = tuple(round(channel * 255) for channel in vexmira.CandlestickSettings().up_color[:3])


def two_rising_ends(rows=400):
    """Small falling candles around 100 but for the first and the last, which rise from 60 to 140."""
    close = np.full(rows, 100.0)
    open_ = close + 1.0
    open_[[0, -1]], close[[0, -1]] = 60.0, 140.0
    index = pd.date_range("2020-01-01", periods=rows, freq="D")
    return pd.DataFrame({"Open": open_, "High": np.maximum(open_, close) + 1, "Low": np.minimum(open_, close) - 1,
                         "Close": close}, index=index)


def rising_halves(pixels):
    """Whether the rising colour shows in the left and in the right half, looking only at heights (prices
    about 80 to 90) that the rising bodies alone reach."""
    height = pixels.shape[0]
    rows = pixels[int(height * 0.6):int(height * 0.75), :, :3].astype(int)
    columns = np.flatnonzero(np.all(np.abs(rows - UP) <= 2, axis=2).any(axis=0))
    half = pixels.shape[1] // 2
    return bool((columns < half).any()), bool((columns >= half).any())


@pytest.mark.parametrize("options, first_shown, last_shown", [
    ({}, True, True),
    (dict(last=50), False, True),
    (dict(xlim=(0, 99)), True, False),
    (dict(xlim=("2020-01-01", "2020-04-09")), True, False),
    (dict(xlim=(pd.Timestamp("2020-06-01"), None)), False, True),
], ids=["every row", "last", "positions", "date strings", "from a date"])
def test_a_saved_chart_shows_every_row_unless_told_otherwise(tmp_path, options, first_shown, last_shown):
    path = tmp_path / "rows.png"
    vexmira.plot(two_rising_ends(), savefig=path, figsize=(1600, 300), **options)
    assert rising_halves(read_png(path)) == (first_shown, last_shown)


@pytest.mark.parametrize("window", [1, 5, 40])
def test_an_average_of_n_rows_starts_at_row_n_minus_1(window):
    df = frame()
    plotter = vexmira.plot(df, mav=window, show=False, **SIZE)
    average = plotter.indicator_values(0)
    assert np.isnan(average[:window - 1]).all()
    expected = df.Close.astype(np.float32).astype(np.float64).rolling(window).mean().to_numpy()[window - 1:]
    np.testing.assert_allclose(average[window - 1:], expected, rtol=1e-9)


def test_averages_follow_live_candles_without_entries_of_their_own():
    df = frame()
    plotter = vexmira.plot(df.iloc[:-1], mav=(3, 5), show=False, **SIZE)
    newest = df.iloc[-1]
    plotter.append_points([(newest.Open, newest.High, newest.Low, newest.Close)], dates=df.index[-1:])
    closes = df.Close.astype(np.float32).astype(np.float64)
    for id, window in enumerate((3, 5)):
        assert plotter.indicator_values(id)[-1] == pytest.approx(closes.iloc[-window:].mean(), rel=1e-9)


def test_volume_bars_take_their_candles_colour():
    df = frame()
    plotter = vexmira.plot(df, volume=True, show=False, **SIZE)
    rising_bars, falling_bars = plotter._handle.held_arrays()[4:6]
    rising = (df.Close > df.Open).to_numpy()
    assert 0 < rising.sum() < ROWS
    np.testing.assert_array_equal(np.isnan(rising_bars), ~rising)
    np.testing.assert_array_equal(np.isnan(falling_bars), rising)


@pytest.mark.parametrize("options", [dict(figsize=(333, 222)), dict(width=333, height=222),
                                     dict(width=333, height=222, title="Prices", volume=True)],
                         ids=["figsize", "width and height", "with title and volume"])
def test_the_saved_image_has_exactly_the_size_asked(tmp_path, options):
    path = tmp_path / "sized.png"
    vexmira.plot(frame(), savefig=path, **options)
    assert read_png(path).shape[:2] == (222, 333)


def test_a_one_subplot_plotter_saves_at_its_own_size(tmp_path):
    plotter = vexmira.Plotter(width=300, height=200)
    plotter.line(frame().Close)
    plotter.set_title("Close")
    plotter.save(tmp_path / "plotter.png")
    assert read_png(tmp_path / "plotter.png").shape[:2] == (200, 300)


@pytest.mark.parametrize("options, error, message", [
    (dict(figsize=(300, 200), width=300), ValueError, "figsize or width and height"),
    (dict(last=5, xlim=(0, 9)), ValueError, "xlim or last"),
    (dict(last=0), ValueError, "last must be a positive int"),
    (dict(xlim=(0, 10**6)), ValueError, "no row position"),
    (dict(xlim=("2030-01-01", None)), ValueError, "holds no rows"),
])
def test_view_and_size_options_are_checked(options, error, message):
    with pytest.raises(error, match=message):
        vexmira.plot(frame(), show=False, **options)


def test_columns_name_what_the_frame_calls_otherwise():
    renamed = frame().reset_index().rename(columns={"Close": "Settle", "Date": "When", "Volume": "Qty"})
    plotter = vexmira.plot(renamed, columns={"close": "Settle", "date": "When", "volume": "Qty"}, volume=True,
                           show=False, **SIZE)
    np.testing.assert_array_equal(plotter.grab(), by_hand(volume=True))


def test_dates_with_a_time_zone_label_the_axis_in_it():
    new_york = frame().tz_localize("UTC").tz_convert("America/New_York")
    in_new_york = vexmira.plot(new_york, show=False, **SIZE).grab()
    assert not np.array_equal(in_new_york, by_hand()), "midnight UTC is the evening before in New York"
    np.testing.assert_array_equal(in_new_york, vexmira.plot(frame(), time_zone="America/New_York", show=False,
                                                            **SIZE).grab())
    np.testing.assert_array_equal(vexmira.plot(new_york, time_zone="UTC", show=False, **SIZE).grab(), by_hand())
