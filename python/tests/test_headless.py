"""Images without a display server: the package draws on the library's private
one, and only start() asks for a screen. Each case runs in a fresh interpreter
whose environment names no display."""

import os
import subprocess
import sys
import textwrap

from conftest import read_png


def run_without_display(script, tmp_path):
    environment = {key: value for key, value in os.environ.items()
                   if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    return subprocess.run([sys.executable, "-c", textwrap.dedent(script)], cwd=tmp_path, env=environment,
                          capture_output=True, text=True, timeout=120)


def test_plot_save_and_grab_work_and_start_says_it_needs_a_screen(tmp_path):
    result = run_without_display("""
        import numpy as np, pandas as pd, vexmira
        rows = 40
        close = np.linspace(10, 20, rows)
        df = pd.DataFrame({"Open": close - 1, "High": close + 2, "Low": close - 2, "Close": close,
                           "Volume": np.full(rows, 5.0)}, index=pd.date_range("2024-01-01", periods=rows))
        vexmira.plot(df, volume=True, mav=5, savefig="plot.png", width=400, height=300)
        plotter = vexmira.Plotter(width=320, height=240)
        plotter.line(close.astype(np.float32))
        plotter.save("save.png")
        print("grab:", plotter.grab().shape)
        try:
            plotter.start()
        except RuntimeError as error:
            print("start:", error)
    """, tmp_path)
    assert result.returncode == 0, result.stderr
    said = dict(line.split(": ", 1) for line in result.stdout.splitlines() if line.startswith(("grab:", "start:")))
    assert said["grab"] == "(240, 320, 4)", result.stdout
    assert said["start"].startswith("start() cannot show the window: no display server is reachable"), result.stdout
    assert read_png(tmp_path / "plot.png").shape[:2] == (300, 400)
    assert read_png(tmp_path / "save.png").shape[2] in (3, 4)
