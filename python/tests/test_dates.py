"""x-axis dates: numpy datetime64 of any unit, pandas indexes and series with
or without a time zone, lists of datetimes and lists of strings."""

import datetime as dt

import numpy as np
import pandas as pd
import pytest

import vexmira
from conftest import HEIGHT, WIDTH, candles

COUNT = 60
# Hourly, so a time zone shifts the labels visibly.
HOURS = np.datetime64("2024-03-01T00:00", "ns") + np.arange(COUNT) * np.timedelta64(1, "h")
UTC = dt.timezone.utc


def whole_series_plotter():
    """Labels under every hour: a plain first view would show these hours in its right part only."""
    plotter = vexmira.Plotter(width=WIDTH, height=HEIGHT)
    plotter.set_camera_settings(show_short_series_whole=True)
    return plotter


def picture(dates, limits=None, **x_axis):
    plotter = whole_series_plotter()
    if x_axis:
        plotter.set_x_axis_settings(**x_axis)
    plotter.candlestick(*candles(COUNT), dates=dates)
    if limits is not None:
        plotter.set_x_limits(*limits)
    return plotter.grab()


def _naive(stamps):
    return [stamp.to_pydatetime() for stamp in pd.DatetimeIndex(stamps)]


# Each names the instants of HOURS (UTC).
SAME_INSTANTS = {
    "datetime64[s]": lambda: HOURS.astype("datetime64[s]"),
    "datetime64[m]": lambda: HOURS.astype("datetime64[m]"),
    "DatetimeIndex": lambda: pd.DatetimeIndex(HOURS),
    "list of naive datetimes": lambda: _naive(HOURS),
    "list of aware datetimes": lambda: [d.replace(tzinfo=UTC).astimezone(dt.timezone(dt.timedelta(hours=5)))
                                        for d in _naive(HOURS)],
    "list of aware Timestamps": lambda: list(pd.DatetimeIndex(HOURS).tz_localize("UTC").tz_convert("Europe/Berlin")),
    "tuple of datetime64": lambda: tuple(HOURS),
}


@pytest.fixture(scope="module")
def reference():
    return picture(HOURS)


@pytest.mark.parametrize("make", SAME_INSTANTS.values(), ids=SAME_INSTANTS.keys())
def test_dates_naming_the_same_instants_draw_the_same(reference, make):
    np.testing.assert_array_equal(picture(make()), reference)


def test_a_time_zone_moves_wall_clock_times_to_utc(reference):
    new_york = pd.DatetimeIndex(HOURS).tz_localize("America/New_York")  # 00:00 New York is 05:00 UTC
    shifted = picture(new_york, time_zone="UTC")
    assert not np.array_equal(shifted, reference)
    np.testing.assert_array_equal(shifted, picture(HOURS + np.timedelta64(5, "h")))


# Each names the instants of HOURS in a zone the axis then tells them in.
IN_A_ZONE = {
    "DatetimeIndex New York": ("America/New_York",
                               lambda: pd.DatetimeIndex(HOURS).tz_localize("UTC").tz_convert("America/New_York")),
    "Series Tokyo": ("Asia/Tokyo", lambda: pd.Series(pd.DatetimeIndex(HOURS).tz_localize("UTC").tz_convert("Asia/Tokyo"))),
}


@pytest.mark.parametrize("zone, make", IN_A_ZONE.values(), ids=IN_A_ZONE.keys())
def test_pandas_dates_with_a_time_zone_label_the_axis_in_it(reference, zone, make):
    in_zone = picture(make())
    assert not np.array_equal(in_zone, reference), "the labels move to the zone's clock"
    np.testing.assert_array_equal(in_zone, picture(HOURS, time_zone=zone))
    np.testing.assert_array_equal(picture(make(), time_zone="UTC"), reference)  # a zone given first holds


def test_a_later_call_naming_no_zone_keeps_the_dates_zone():
    plotter = whole_series_plotter()
    plotter.candlestick(*candles(COUNT), dates=pd.DatetimeIndex(HOURS).tz_localize("UTC").tz_convert("Asia/Tokyo"))
    plotter.set_x_axis_settings(font_color="#ff0000")
    np.testing.assert_array_equal(plotter.grab(), picture(HOURS, time_zone="Asia/Tokyo", font_color="#ff0000"))
    plotter.set_x_axis_settings(vexmira.XAxisSettings(font_color="#ff0000"))  # a record names UTC
    np.testing.assert_array_equal(plotter.grab(), picture(HOURS, font_color="#ff0000"))


def test_iso_dates_as_x_limits_are_read_in_the_axis_zone():
    tokyo = dict(time_zone="Asia/Tokyo")  # 2024-03-01 00:00 UTC is 09:00 in Tokyo
    np.testing.assert_array_equal(picture(HOURS, ("2024-03-01T19:00", "2024-03-02 01:00"), **tokyo),
                                  picture(HOURS, (10, 16), **tokyo))


def test_days_as_dates_and_as_midnights_draw_the_same():
    days = np.datetime64("2024-03-01") + np.arange(COUNT)
    as_dates = [dt.date(2024, 3, 1) + dt.timedelta(days=i) for i in range(COUNT)]
    np.testing.assert_array_equal(picture(as_dates), picture(days))


def test_strings_are_string_dates_however_they_are_held():
    labels = [f"2024-03-{i % 28 + 1:02d} {i}" for i in range(COUNT)]
    expected = picture(labels)
    assert not np.array_equal(expected, picture(None))
    for held in (np.array(labels), pd.Series(labels), pd.Index(labels), tuple(labels)):
        np.testing.assert_array_equal(picture(held), expected)


@pytest.mark.parametrize("limits", [
    (HOURS[10], HOURS[40]),
    (pd.Timestamp(HOURS[10]).tz_localize("UTC").tz_convert("Asia/Tokyo"), _naive(HOURS)[40]),
], ids=["datetime64", "Timestamp and datetime"])
def test_date_x_limits_match_index_limits(limits):
    np.testing.assert_array_equal(picture(HOURS, limits), picture(HOURS, (10, 40)))


def test_markers_at_dates_match_markers_at_indices():
    def markers(x):
        plotter = whole_series_plotter()
        plotter.line(candles(COUNT)[3], dates=pd.DatetimeIndex(HOURS).tz_localize("UTC"))
        plotter.scatter(x, np.array([95, 105], dtype=np.float32), shape="circle", color="#ff0000")
        return plotter.grab()

    np.testing.assert_array_equal(markers(_naive(HOURS[[5, 30]])), markers([5, 30]))


def test_decreasing_time_points_are_refused_at_the_first_step_back():
    backwards = HOURS.copy()
    backwards[[10, 20]] = backwards[[20, 10]]  # the first step back is from date 10 to date 11
    plotter = whole_series_plotter()
    with pytest.raises(ValueError, match="date 11 is earlier than date 10"):
        plotter.candlestick(*candles(COUNT), dates=backwards)
    with pytest.raises(ValueError, match="date 1 is earlier than date 0"):
        plotter.line(candles(COUNT)[3], dates=pd.DatetimeIndex(HOURS[::-1]).to_series())
    assert plotter._handle.held_arrays() == []


def test_equal_neighbouring_time_points_are_allowed():
    repeated = np.repeat(HOURS[: COUNT // 2], 2)
    assert picture(repeated).shape[2] == 4


def series(values, index):
    return pd.Series(values, index=index)


def test_series_with_a_datetime_index_bring_their_dates(reference):
    index = pd.DatetimeIndex(HOURS)
    plotter = whole_series_plotter()
    plotter.candlestick(*(series(values, index) for values in candles(COUNT)))
    np.testing.assert_array_equal(plotter.grab(), reference)


def test_given_dates_win_over_a_series_index(reference):
    plotter = whole_series_plotter()
    shifted = pd.DatetimeIndex(HOURS) - pd.Timedelta(days=400)
    plotter.candlestick(*(series(values, shifted) for values in candles(COUNT)), dates=HOURS)
    np.testing.assert_array_equal(plotter.grab(), reference)


def test_series_with_different_indexes_are_refused():
    open_, high, low, close = candles(COUNT)
    index = pd.DatetimeIndex(HOURS)
    plotter = whole_series_plotter()
    with pytest.raises(ValueError, match="open and close are pandas Series with different indexes"):
        plotter.candlestick(series(open_, index), series(high, index), series(low, index),
                            series(close, index[::-1]))
    assert plotter._handle.held_arrays() == []
