"""Indicators the library computes, against pandas' computation of the same definitions on real daily candles."""

import pathlib

import numpy as np
import pandas as pd
import pytest

import vexmira

# 1,047 GOOG daily candles, August 2004 to October 2008, from Debian's python-matplotlib-data.
CANDLES = pathlib.Path("/usr/share/matplotlib/mpl-data/sample_data/goog.npz")


@pytest.fixture(scope="module")
def frame():
    """The candles as the library holds them (float32), in float64 for pandas."""
    assert CANDLES.exists(), f"{CANDLES} is missing: install Debian's python-matplotlib-data (./build.sh does)"
    prices = np.load(CANDLES)["price_data"]
    df = pd.DataFrame({name.capitalize(): prices[name] for name in ("open", "high", "low", "close", "volume")},
                      index=pd.DatetimeIndex(prices["date"], name="Date"))
    return df.astype(np.float32).astype(np.float64).reset_index()


def ewm(series, alpha=None, span=None, min_periods=0):
    return series.ewm(alpha=alpha, span=span, adjust=False, ignore_na=True, min_periods=min_periods).mean()


def weighted_mean(values):
    weights = np.arange(1, len(values) + 1)
    return np.dot(values, weights) / weights.sum()


def reference(df, kind, period=14, std_devs=2.0, fast=12, slow=26, signal=9):
    """Each kind's outputs computed by pandas from the frame."""
    close, high, low, volume = df["Close"], df["High"], df["Low"], df["Volume"]
    if kind == "sma":
        return [close.rolling(period).mean()]
    if kind == "ema":
        return [ewm(close, span=period, min_periods=period)]
    if kind == "wma":
        return [close.rolling(period).apply(weighted_mean, raw=True)]
    if kind == "bollinger":
        middle = close.rolling(period).mean()
        width = std_devs * close.rolling(period).std(ddof=0)
        return [middle, middle + width, middle - width]
    if kind == "rsi":
        change = close.diff()
        gains = ewm(change.clip(lower=0), alpha=1 / period, min_periods=period)
        losses = ewm((-change).clip(lower=0), alpha=1 / period, min_periods=period)
        return [100 - 100 / (1 + gains / losses)]
    if kind == "macd":
        line = ewm(close, span=fast, min_periods=fast) - ewm(close, span=slow, min_periods=slow)
        signal_line = ewm(line, span=signal, min_periods=signal)
        return [line, signal_line, line - signal_line]
    if kind == "vwap":
        typical = (high + low + close) / 3
        if period == 0:
            return [(typical * volume).cumsum() / volume.cumsum()]
        return [(typical * volume).rolling(period).sum() / volume.rolling(period).sum()]
    if kind == "atr":
        previous = close.shift()
        true_range = pd.concat([high - low, (high - previous).abs(), (low - previous).abs()], axis=1).max(axis=1)
        return [ewm(true_range, alpha=1 / period, min_periods=period)]
    raise ValueError(kind)


CASES = [
    ("sma", {"period": 20}),
    ("ema", {"period": 20}),
    ("wma", {"period": 10}),
    ("bollinger", {"period": 20, "std_devs": 2.0}),
    ("rsi", {"period": 14}),
    ("macd", {"fast_period": 12, "slow_period": 26, "signal_period": 9}),
    ("vwap", {"period": 0, "volume_plot_idx": 1}),
    ("vwap", {"period": 30, "volume_plot_idx": 1}),
    ("atr", {"period": 14}),
]


def reference_of(df, kind, options):
    return reference(df, kind, period=options.get("period", 14), std_devs=options.get("std_devs", 2.0),
                     fast=options.get("fast_period", 12), slow=options.get("slow_period", 26),
                     signal=options.get("signal_period", 9))


def chart(df, rows):
    """Candles of the first rows with their volume in a band below."""
    plotter = vexmira.Plotter(width=320, height=240)
    part = {name: np.ascontiguousarray(df[name].to_numpy(np.float32)[:rows])
            for name in ("Open", "High", "Low", "Close", "Volume")}
    plotter.candlestick(part["Open"], part["High"], part["Low"], part["Close"])
    plotter.add_linked_subplot(0.3)
    plotter.bar(part["Volume"], linked_subplot_idx=1)
    return plotter


def assert_matches(plotter, id, expected, df, what):
    # Sums over a window round differently in each: relative to the prices' scale.
    scale = float(df["Close"].abs().max()) * 1e-9
    for output, series in enumerate(expected):
        actual = plotter.indicator_values(id, output)
        assert actual.dtype == np.float64 and len(actual) == len(df)
        np.testing.assert_allclose(actual, series.to_numpy(), rtol=1e-9, atol=scale, err_msg=f"{what} output {output}")


@pytest.mark.parametrize("kind,options", CASES, ids=[f"{k}-{o.get('period', '')}" for k, o in CASES])
def test_every_kind_equals_pandas(frame, kind, options):
    plotter = chart(frame, len(frame))
    id = plotter.indicator(kind, linked_subplot_idx=1 if kind in ("rsi", "macd") else 0, **options)
    assert_matches(plotter, id, reference_of(frame, kind, options), frame, kind)


def test_rsi_with_the_defaults_of_the_call(frame):
    plotter = chart(frame, len(frame))
    rsi = plotter.indicator("rsi", period=14)
    values = plotter.indicator_values(rsi)
    assert np.isnan(values[:14]).all() and not np.isnan(values[14:]).any()
    assert ((values[14:] > 0) & (values[14:] < 100)).all()


def test_live_points_equal_pandas_on_the_whole_series(frame):
    start = len(frame) - 40
    plotter = chart(frame, start)
    ids = [(plotter.indicator(kind, **options), kind, options) for kind, options in CASES]
    rows = frame[["Open", "High", "Low", "Close", "Volume"]].astype(np.float32)
    for i in range(start, len(frame)):
        row = rows.iloc[i]
        # The newest candle first trades higher on other volume, then settles.
        open_, high, low, close, volume = (float(value) for value in row)
        plotter.append_points([{"open": open_, "high": high + 2, "low": low, "close": close + 1}, [volume * 3]])
        plotter.update_newest_point([{"open": open_, "high": high, "low": low, "close": close}, [volume]])
    for id, kind, options in ids:
        assert_matches(plotter, id, reference_of(frame, kind, options), frame, f"live {kind}")


def test_missing_closes_are_skipped_as_pandas_skips_them(frame):
    df = frame.iloc[:300].copy()
    df.loc[[50, 51, 180], "Close"] = np.nan
    plotter = vexmira.Plotter(width=320, height=240)
    plotter.line(np.ascontiguousarray(df["Close"].to_numpy(np.float32)))
    for kind, options in [("sma", {"period": 20}), ("ema", {"period": 20}), ("rsi", {"period": 14}),
                          ("macd", {}), ("bollinger", {"period": 20})]:
        id = plotter.indicator(kind, **options)
        assert_matches(plotter, id, reference_of(df, kind, options), df, f"{kind} with gaps")


def test_missing_closes_of_candles_are_skipped_as_pandas_skips_them(frame):
    df = frame.iloc[:300].copy()
    df.loc[[50, 51, 180], "Close"] = np.nan
    plotter = chart(df, len(df))
    for kind, options in [("wma", {"period": 10}), ("atr", {"period": 14})]:
        id = plotter.indicator(kind, **options)
        assert_matches(plotter, id, reference_of(df, kind, options), df, f"{kind} with gaps")


@pytest.mark.parametrize("call,error,message", [
    (lambda p: p.indicator("stochastic"), ValueError, "indicator kind must be one of"),
    (lambda p: p.indicator("sma", period=0), ValueError, "Indicator period must lie in 1 to 100000, got 0."),
    (lambda p: p.indicator("atr", source_plot_idx=1), ValueError, "ATR 14 needs the high and low of a candlestick plot"),
    (lambda p: p.indicator("sma", source_plot_idx=5), ValueError, "sourcePlotIdx 5 is out of range"),
    (lambda p: p.indicator("sma", linked_subplot_idx=-3), ValueError, "names no linked subplot"),
    (lambda p: p.indicator("sma", length=3), TypeError, "IndicatorSettings has no field \"length\""),
    (lambda p: p.indicator_values(7), ValueError, "No indicator 7 in the active subplot"),
], ids=["kind", "period", "candles", "source", "band", "field", "id"])
def test_refused_calls_raise_clear_errors(frame, call, error, message):
    plotter = chart(frame, 100)
    with pytest.raises(error, match=message.replace("(", r"\(").replace(")", r"\)")):
        call(plotter)


def test_plot_adds_the_indicators_asked_for(frame):
    plotter = vexmira.plot(frame, volume=True, ema=(10, 30), bollinger=(20, 2.5), rsi=True, macd=(8, 21), show=False)
    expected = [
        ("ema", {"period": 10}), ("ema", {"period": 30}), ("bollinger", {"period": 20, "std_devs": 2.5}),
        ("rsi", {"period": 14}), ("macd", {"fast_period": 8, "slow_period": 21, "signal_period": 9}),
    ]
    for id, (kind, options) in enumerate(expected):
        assert_matches(plotter, id, reference_of(frame, kind, options), frame, f"plot {kind}")


@pytest.mark.parametrize("options,message", [
    ({"macd": (1, 2, 3, 4)}, "macd takes True, a period or up to 3 numbers"),
    ({"rsi": 0}, "Indicator period must lie in 1 to 100000, got 0."),
], ids=["macd_numbers", "rsi_period"])
def test_plot_refuses_bad_indicator_options(frame, options, message):
    with pytest.raises(ValueError, match=message.replace("(", r"\(").replace(")", r"\)")):
        vexmira.plot(frame, show=False, **options)
