"""grab() and save(): the rendered subplot as a numpy array and as a PNG file."""

import os
import pathlib
import struct

import numpy as np
import pytest

import vexmira
from conftest import read_png

ORANGE = (0xFF, 0x80, 0x00, 0xFF)
BLUE = (0x33, 0x66, 0x99, 0xFF)


@pytest.fixture
def half_filled():
    """Bars of height 1 filling the lower half of a 0..2 view on a blue background."""
    plotter = vexmira.Plotter(width=320, height=240)
    plotter.bar(np.ones(200, dtype=np.float32), width_ratio=1.0, color="#ff8000")
    plotter.set_y_limits(0, 2)
    plotter.set_x_axis_settings(show_gridlines=False)
    plotter.set_y_axis_settings(show_gridlines=False)
    plotter.set_background_color("#336699")
    return plotter


def test_grab_is_height_by_width_rgba(half_filled):
    pixels = half_filled.grab()
    assert pixels.dtype == np.uint8 and pixels.ndim == 3 and pixels.shape[2] == 4
    assert pixels.flags.c_contiguous
    height, width = pixels.shape[:2]
    assert (height, width) == (240, 320)  # the canvas fills a one-subplot window without labels
    # Rows run top to bottom: sky above the bars, bars below.
    assert tuple(pixels[height // 5, width // 3]) == BLUE
    assert tuple(pixels[height * 3 // 5, width // 3]) == ORANGE


def test_grab_of_another_subplot(half_filled):
    half_filled.add_subplot(1, 0)
    half_filled.line(np.linspace(0, 1, 50, dtype=np.float32))
    assert not np.array_equal(half_filled.grab(1, 0), half_filled.grab(0, 0))
    with pytest.raises(RuntimeError, match="Cannot activate subplot at row: 5, col: 5"):
        half_filled.grab(5, 5)


def test_save_writes_the_grabbed_pixels_as_png(half_filled, tmp_path):
    path = tmp_path / "chart.png"
    half_filled.save(path)
    np.testing.assert_array_equal(read_png(path), half_filled.grab())


@pytest.mark.parametrize("size, scale, expected_shape", [
    ({"width": 200, "height": 100}, 1.0, (100, 200, 4)),
    ({"width": 200, "height": 100}, 2.0, (200, 400, 4)),
])
def test_save_at_a_size_and_scale(half_filled, tmp_path, size, scale, expected_shape):
    path = tmp_path / "sized.png"
    half_filled.save(path, scale=scale, **size)
    pixels = read_png(path)
    assert pixels.shape == expected_shape
    assert tuple(pixels[expected_shape[0] * 3 // 5, expected_shape[1] // 3]) == ORANGE


@pytest.mark.parametrize("target, error, message", [
    ("missing-directory/chart.png", RuntimeError, "Cannot write the image file"),
    ("chart.gif", ValueError, "gif"),
    ("chart\x00.png", ValueError, "NUL byte"),  # the system would write "chart"
])
def test_refused_saves_raise_and_write_nothing(half_filled, tmp_path, target, error, message):
    with pytest.raises(error, match=message):
        half_filled.save(tmp_path / target)
    assert list(tmp_path.iterdir()) == []


def test_paths_are_written_as_their_bytes_whatever_their_type(half_filled, tmp_path):
    # As Unicode each would be three U+FFFD: one file overwriting the other.
    folder = os.fsencode(tmp_path)
    half_filled.save(folder + b"/\xff\xfe\x80.png")
    half_filled.save(os.path.join(os.fsdecode(folder), os.fsdecode(b"\xff\xfe\x81.png")))
    half_filled.save(pathlib.Path(tmp_path, "caf\u00e9.png"))
    assert sorted(os.listdir(folder)) == [b"caf\xc3\xa9.png", b"\xff\xfe\x80.png", b"\xff\xfe\x81.png"]
    for name in os.listdir(folder):
        np.testing.assert_array_equal(read_png(os.path.join(folder, name)), half_filled.grab())


@pytest.mark.parametrize("scale", [1.0, 2.0])
def test_notebooks_get_a_png_shown_at_the_plotters_size(half_filled, scale):
    half_filled.repr_scale = scale
    data, metadata = half_filled._repr_png_()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    assert metadata == {"width": 320, "height": 240}
    assert struct.unpack(">II", data[16:24]) == (320 * scale, 240 * scale)
    assert "width=320, height=240" in repr(half_filled)


def test_area_fills_below_its_line_blended_and_leaves_the_sky():
    """An area at 1 in a 0..2 view: the lower half orange blended half over blue, the upper half blue."""
    plotter = vexmira.Plotter(width=320, height=240)
    assert plotter.area(np.ones(200, dtype=np.float32), color="#ff8000", fill_alpha=0.5) == 0
    plotter.set_y_limits(0, 2)
    plotter.set_x_axis_settings(show_gridlines=False)
    plotter.set_y_axis_settings(show_gridlines=False, show_last_value=False)
    plotter.set_background_color("#336699")
    pixels = plotter.grab().astype(int)
    height, width = pixels.shape[:2]
    blended = [round((a + b) / 2) for a, b in zip(ORANGE[:3], BLUE[:3])] + [0xFF]
    assert np.abs(pixels[height * 3 // 5, width // 3] - blended).max() <= 1
    assert tuple(pixels[height // 5, width // 3]) == BLUE


def test_area_refuses_a_fill_alpha_beyond_one_and_adds_nothing():
    plotter = vexmira.Plotter(width=320, height=240)
    with pytest.raises(ValueError, match=r"AreaSettings.fillAlpha must lie in \[0, 1\], got 2"):
        plotter.area(np.ones(10, dtype=np.float32), fill_alpha=2.0)
    with pytest.raises(RuntimeError, match="it has no line, bar, candlestick or area plot"):
        plotter.append_points([np.ones(1, dtype=np.float32)])
