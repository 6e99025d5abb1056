#!/usr/bin/python3
"""A PyQt6 window with vexmira charts inside: a list of symbols, the chart of
the one picked, and a QTimer feeding every chart a live candle.

Run with Debian's interpreter, which has numpy and PyQt6 (python3-pyqt6):
    /usr/bin/python3 examples/python/pyqt6_window.py
Without a display it writes pyqt6_window.png instead of opening the window.
"""

import sys

import numpy as np

from example_setup import png_instead_of_window, use_checkout_build

use_checkout_build()

from PyQt6.QtCore import Qt, QTimer  # noqa: E402
from PyQt6.QtWidgets import QApplication, QHBoxLayout, QListWidget, QMainWindow, QStackedWidget, QWidget  # noqa: E402

import vexmira  # noqa: E402

SYMBOLS = {"ACME": 100.0, "GLOBEX": 40.0, "INITECH": 250.0}


class SymbolChart:
    """One symbol's candles in a plotter of its own; tick() adds a candle."""

    def __init__(self, name, price, seed):
        self.rng = np.random.default_rng(seed)
        self.close = price
        self.plotter = vexmira.Plotter(color_mode="dark")
        self.plotter.candlestick(*self.candles(120))
        self.plotter.set_title(name)

    def candles(self, count):
        open_ = np.empty(count, np.float32)
        close = np.empty(count, np.float32)
        for i in range(count):
            open_[i] = self.close
            self.close = max(1.0, self.close * (1 + self.rng.normal(0, 0.01)))
            close[i] = self.close
        wick = np.abs(self.rng.normal(0, 0.005, count)).astype(np.float32) * close
        return open_, np.maximum(open_, close) + wick, np.minimum(open_, close) - wick, close

    def tick(self):
        self.plotter.append_points([self.candles(1)])


class QuoteWindow(QMainWindow):
    def __init__(self, interval_ms=500):
        super().__init__()
        self.setWindowTitle("Quotes")
        self.charts = [SymbolChart(name, price, seed) for seed, (name, price) in enumerate(SYMBOLS.items())]
        self.symbols = QListWidget()
        self.symbols.addItems(SYMBOLS)
        self.symbols.setMaximumWidth(140)
        self.stack = QStackedWidget()
        for chart in self.charts:
            self.stack.addWidget(chart.plotter.widget())
        self.symbols.currentRowChanged.connect(self.stack.setCurrentIndex)
        self.symbols.setCurrentRow(0)

        central = QWidget()
        layout = QHBoxLayout(central)
        layout.addWidget(self.symbols)
        layout.addWidget(self.stack, 1)
        self.setCentralWidget(central)
        self.resize(1100, 650)

        self.timer = QTimer(self)
        self.timer.timeout.connect(self.tick)
        self.timer.start(interval_ms)

    def tick(self):
        for chart in self.charts:
            chart.tick()


def main():
    png = png_instead_of_window("pyqt6_window.png")
    # Before the application: the charts' OpenGL contexts must survive their
    # move into this window.
    QApplication.setAttribute(Qt.ApplicationAttribute.AA_ShareOpenGLContexts)
    if png:
        # No display for an application of our own: the library's first
        # plotter starts its private one, and its application serves the
        # window too.
        vexmira.Plotter()
    application = QApplication.instance() or QApplication(sys.argv)
    window = QuoteWindow()
    if png:
        window.setAttribute(Qt.WidgetAttribute.WA_DontShowOnScreen)
        window.show()
        for _ in range(20):
            window.tick()
        window.charts[0].plotter.save(png)
        return 0
    window.show()
    return application.exec()


if __name__ == "__main__":
    sys.exit(main())
