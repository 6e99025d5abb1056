"""Shared pieces of the vexmira package tests (run under Xvfb by ctest)."""

import struct
import zlib

import numpy as np
import pytest

import vexmira

WIDTH, HEIGHT = 320, 240


def candles(count=60, seed=7):
    """open, high, low, close as C-contiguous float32 arrays of a random walk."""
    rng = np.random.default_rng(seed)
    close = (100 + np.cumsum(rng.normal(0, 1, count))).astype(np.float32)
    open_ = np.concatenate(([close[0]], close[:-1])).astype(np.float32)
    high = (np.maximum(open_, close) + 0.5).astype(np.float32)
    low = (np.minimum(open_, close) - 0.5).astype(np.float32)
    return open_, high, low, close


def daily_dates(count=60, start="2024-03-01"):
    return np.datetime64(start, "ns") + np.arange(count) * np.timedelta64(1, "D")


@pytest.fixture
def plotter():
    return vexmira.Plotter(width=WIDTH, height=HEIGHT)


def read_png(path):
    """(height, width, channels) uint8 pixels of an 8-bit RGB or RGBA PNG file."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    position, compressed, header = 8, b"", None
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
        position += 12 + length
    width, height, depth, color_type, _, _, interlace = header
    assert depth == 8 and color_type in (2, 6) and interlace == 0
    channels = 4 if color_type == 6 else 3
    raw = zlib.decompress(compressed)
    stride = width * channels
    rows = np.zeros((height, stride), dtype=np.int32)
    previous = np.zeros(stride, dtype=np.int32)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], np.frombuffer(line[1:], dtype=np.uint8).astype(np.int32)
        out = np.zeros(stride, dtype=np.int32)
        for x in range(stride):
            left = out[x - channels] if x >= channels else 0
            up = previous[x]
            up_left = previous[x - channels] if x >= channels else 0
            if kind == 0:
                predictor = 0
            elif kind == 1:
                predictor = left
            elif kind == 2:
                predictor = up
            elif kind == 3:
                predictor = (left + up) // 2
            else:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                predictor = left if pa <= pb and pa <= pc else (up if pb <= pc else up_left)
            out[x] = (row[x] + predictor) & 0xFF
        rows[y] = out
        previous = out
    return rows.astype(np.uint8).reshape(height, width, channels)
