"""What both examples need before they draw: the package built in this
checkout, and a way to draw without a display."""

import os
import shutil
import sys
from pathlib import Path

CHECKOUT = Path(__file__).resolve().parents[2]
SAMPLE_CSV = CHECKOUT / "examples" / "data" / "sample_candles.csv"


def use_checkout_build():
    """Imports vexmira from ./build/python when ./build.sh has built it there."""
    if (CHECKOUT / "build" / "python" / "vexmira").is_dir():
        sys.path.insert(0, str(CHECKOUT / "build" / "python"))


def png_instead_of_window(name):
    """None when a display can show the window. Otherwise the PNG to write:
    the script first runs itself again under xvfb-run, as ./build.sh run does."""
    if os.environ.get("VEXMIRA_EXAMPLE_PNG"):
        return os.environ["VEXMIRA_EXAMPLE_PNG"]
    if os.environ.get("DISPLAY") or os.environ.get("WAYLAND_DISPLAY"):
        return None
    if shutil.which("xvfb-run") is None:
        sys.exit("No display to draw on, and no xvfb-run to draw without one (Debian package xvfb).")
    print(f"No display: writing the chart to {name} instead of opening a window.")
    sys.stdout.flush()
    environment = dict(os.environ, VEXMIRA_EXAMPLE_PNG=name)
    command = ["xvfb-run", "-a", "-s", "-screen 0 1920x1080x24 -noreset", sys.executable, *sys.argv]
    os.execvpe("xvfb-run", command, environment)
