"""Drawings from Python: price lines, trend lines and notes, saved and loaded as JSON."""

import json

import numpy as np
import pytest

import vexmira

RED = (0xFF, 0x00, 0x00, 0xFF)


@pytest.fixture
def dated():
    """Twenty flat points on string dates, in a fixed 0..2 view."""
    plotter = vexmira.Plotter(width=320, height=240)
    dates = [f"2024-01-{day:02d}" for day in range(1, 21)]
    plotter.line(np.full(20, 0.5, dtype=np.float32), dates=dates)
    plotter.set_y_limits(0, 2)
    return plotter


def test_a_price_line_is_drawn_at_its_price(dated):
    dated.add_price_line(1.0, color=[1, 0, 0, 1], width=1.0)
    pixels = dated.grab()
    height, width = pixels.shape[:2]
    column = pixels[:, width // 3]
    red_rows = [row for row in range(height) if tuple(column[row]) == RED]
    assert red_rows, "no red in the column"
    # The middle of the band, above the x-axis strip at the bottom.
    assert abs(np.mean(red_rows) - height * 0.45) < height * 0.1


def test_drawings_survive_a_save_and_a_load(dated):
    line = dated.add_trend_line(("2024-01-03", 0.2), ("2024-01-15", 1.8), line_width=0.5)
    dated.add_note(("2024-01-10", 1.0), "Earnings")
    dated.add_price_line(1.5, label="Stop", dashed=True)
    saved = dated.save_drawings()
    document = json.loads(saved)
    assert document["version"] == 1
    assert [d["type"] for d in document["drawings"]] == ["trend_line", "note", "price_line"]
    assert document["drawings"][0]["from"] == {"date": "2024-01-03", "price": 0.2}

    dated.remove_drawing(line)
    dated.clear_drawings()
    dated.load_drawings(saved)
    assert json.loads(dated.save_drawings()) == document


def test_bad_drawing_input_raises_and_changes_nothing(dated):
    dated.add_price_line(1.0)
    before = dated.save_drawings()
    with pytest.raises(ValueError, match="not among the x-axis dates"):
        dated.add_trend_line(("1999-01-01", 1.0), ("2024-01-02", 1.0))
    with pytest.raises(ValueError, match="finite"):
        dated.add_price_line(float("nan"))
    with pytest.raises(ValueError, match="version"):
        dated.load_drawings('{"version": 7, "drawings": []}')
    with pytest.raises(ValueError, match="no drawing with id 99"):
        dated.remove_drawing(99)
    assert dated.save_drawings() == before
