"""Data arrays: viewed when they are C-contiguous float32, converted once
otherwise, and kept alive by the plotter as long as its plots."""

import gc

import numpy as np
import pandas as pd
import pytest

import vexmira
from conftest import HEIGHT, WIDTH, candles, daily_dates

CLOSE = candles()[3]


# (how the caller holds the close, whether the plotter views it in place)
HOLDINGS = [
    ("float32", lambda: CLOSE.copy(), True),
    ("read-only float32", lambda: _read_only(CLOSE.copy()), True),
    ("float64", lambda: CLOSE.astype(np.float64), False),
    ("int64", lambda: np.round(CLOSE).astype(np.int64), False),
    ("strided float32", lambda: np.repeat(CLOSE, 2)[::2], False),
    ("reversed float32", lambda: CLOSE[::-1].copy()[::-1], False),
    ("big-endian float32", lambda: CLOSE.astype(">f4"), False),
    ("list of floats", lambda: [float(v) for v in CLOSE], False),
    ("tuple of ints", lambda: tuple(int(round(float(v))) for v in CLOSE), False),
]


def _read_only(array):
    array.setflags(write=False)
    return array


def _line_picture(y):
    plotter = vexmira.Plotter(width=WIDTH, height=HEIGHT)
    plotter.line(y, color="#000000", width=2.0)
    return plotter


@pytest.mark.parametrize("make, viewed", [case[1:] for case in HOLDINGS], ids=[case[0] for case in HOLDINGS])
def test_float32_is_viewed_and_everything_else_converted_once(make, viewed):
    y = make()
    plotter = _line_picture(y)
    held = plotter._handle.held_arrays()
    assert len(held) == 1
    assert (held[0] is y) == viewed
    assert held[0].dtype == np.float32 and held[0].flags.c_contiguous
    np.testing.assert_array_equal(held[0], np.asarray(y, dtype=np.float32))
    expected = _line_picture(np.asarray(y, dtype=np.float32).copy())
    np.testing.assert_array_equal(plotter.grab(), expected.grab())


@pytest.mark.parametrize("x", [
    [3, 10, 40],
    np.array([3, 10, 40], dtype=np.int64),
    np.array([3, 10, 40], dtype=np.uint16),
    np.array([3, 0, 10, 0, 40], dtype=np.int32)[::2],
    pd.Series([3, 10, 40]),
], ids=["list", "int64", "uint16", "strided int32", "pandas"])
def test_scatter_indices_of_any_integer_type(x):
    def picture(indices):
        plotter = vexmira.Plotter(width=WIDTH, height=HEIGHT)
        plotter.line(CLOSE)
        plotter.scatter(indices, CLOSE[[3, 10, 40]], shape="circle", color="#ff0000")
        return plotter.grab()

    np.testing.assert_array_equal(picture(x), picture(np.array([3, 10, 40], dtype=np.int32)))


def test_int32_indices_are_viewed_and_out_of_range_ones_refused(plotter):
    plotter.line(CLOSE)
    x = np.array([1, 2], dtype=np.int32)
    plotter.scatter(x, CLOSE[:2])
    assert any(held is x for held in plotter._handle.held_arrays())
    with pytest.raises(ValueError, match="outside the range of a 32-bit int"):
        plotter.scatter(np.array([1, 2**40]), CLOSE[:2])


# Every kind of call with data: the arrays (and dates) handed over go out of
# scope and are collected; the picture stays.
LIFETIMES = {
    "candles with time points": lambda p: p.candlestick(*candles(), dates=daily_dates()),
    "line with string dates": lambda p: p.line(candles()[3].copy(), dates=[f"day {i}" for i in range(60)]),
    "converted line": lambda p: p.line(candles()[3].astype(np.float64)),
    "bars under candles": lambda p: (p.add_linked_subplot(0.3), p.candlestick(*candles()), p.bar(candles(seed=3)[3] - 80, linked_subplot_idx=1)),
    "markers at dates": lambda p: (p.candlestick(*candles(), dates=daily_dates()),
                                   p.scatter(daily_dates()[[5, 30]], np.array([120, 80], dtype=np.float32), shape="circle")),
    "markers at indices": lambda p: (p.line(candles()[3].copy()),
                                     p.scatter(np.array([5, 30], dtype=np.int32), np.array([120, 80], dtype=np.float32))),
}


@pytest.mark.parametrize("plot", LIFETIMES.values(), ids=LIFETIMES.keys())
def test_picture_survives_the_callers_arrays(plot):
    plotter = vexmira.Plotter(width=WIDTH, height=HEIGHT)
    plot(plotter)
    before = plotter.grab()
    gc.collect()
    # Overwrite freed memory, so a dangling view would show.
    clutter = [np.full(60, 1e9, dtype=np.float32) for _ in range(200)]
    np.testing.assert_array_equal(plotter.grab(), before)
    del clutter

