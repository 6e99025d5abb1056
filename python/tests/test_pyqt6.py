"""vexmira charts inside a PyQt6 window (run under Xvfb by ctest)."""

import sys
from pathlib import Path

import numpy as np
import pytest

QtCore = pytest.importorskip("PyQt6.QtCore")
from PyQt6.QtWidgets import QApplication, QVBoxLayout, QWidget  # noqa: E402

import vexmira  # noqa: E402

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "examples" / "python"))

# Shared contexts must be asked for before the application exists.
QApplication.setAttribute(QtCore.Qt.ApplicationAttribute.AA_ShareOpenGLContexts)
APPLICATION = QApplication.instance() or QApplication(["test_pyqt6"])


def reddish(pixels):
    return (pixels[..., 0] > 150) & (pixels[..., 1] < 110) & (pixels[..., 2] < 110)


def greenish(pixels):
    return (pixels[..., 1] > 120) & (pixels[..., 0] < 110) & (pixels[..., 2] < 160)


def test_widget_is_a_pyqt6_widget_in_a_pyqt6_layout():
    plotter = vexmira.Plotter()
    plotter.line(np.arange(50, dtype=np.float32), color="#ff0000", width=3)
    host = QWidget()
    QVBoxLayout(host).addWidget(plotter.widget())
    host.resize(500, 300)
    host.setAttribute(QtCore.Qt.WidgetAttribute.WA_DontShowOnScreen)
    host.show()
    APPLICATION.processEvents()

    chart = plotter.widget()
    assert isinstance(chart, QWidget)
    assert chart.window() is host
    pixels = plotter.grab()
    assert pixels.shape[1] < 500
    assert reddish(pixels).sum() > 100

    del host
    with pytest.raises(RuntimeError, match="deleted with the host window"):
        plotter.set_title("late")


def test_example_window_builds_feeds_and_grabs():
    import pyqt6_window

    window = pyqt6_window.QuoteWindow(interval_ms=10)
    window.setAttribute(QtCore.Qt.WidgetAttribute.WA_DontShowOnScreen)
    window.show()
    APPLICATION.processEvents()
    first = window.charts[0]
    before = first.plotter.grab()

    # The window's own timer feeds the charts through the application's loop.
    QtCore.QTimer.singleShot(400, APPLICATION.quit)
    APPLICATION.exec()
    after = first.plotter.grab()
    assert not np.array_equal(before, after), "live candles changed the chart"
    assert reddish(after).sum() + greenish(after).sum() > 200

    window.symbols.setCurrentRow(2)
    assert window.stack.currentWidget() is window.charts[2].plotter.widget()
    shown = window.grab().toImage()
    assert shown.width() == window.width()
    window.timer.stop()


def test_refusal_without_pyqt6(monkeypatch):
    plotter = vexmira.Plotter()
    for name in ("PyQt6", "PyQt6.QtCore", "PyQt6.QtWidgets", "PyQt6.sip"):
        monkeypatch.setitem(sys.modules, name, None)
    with pytest.raises(RuntimeError, match="needs PyQt6"):
        plotter.widget()


def test_refusal_of_a_pyqt6_on_another_qt(monkeypatch):
    plotter = vexmira.Plotter()
    monkeypatch.setattr(QtCore, "QT_VERSION_STR", "6.7.1")
    with pytest.raises(RuntimeError, match="PyQt6 is built on Qt 6.7.1 but vexmira on Qt 6.4"):
        plotter.widget()
