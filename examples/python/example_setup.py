"""What the examples need before they draw: the package built in this
checkout, and a file to write when there is no screen to show a window on."""

import os
import sys
from pathlib import Path

CHECKOUT = Path(__file__).resolve().parents[2]
SAMPLE_CSV = CHECKOUT / "examples" / "data" / "sample_candles.csv"


def use_checkout_build():
    """Imports vexmira from ./build/python when ./build.sh has built it there."""
    if (CHECKOUT / "build" / "python" / "vexmira").is_dir():
        sys.path.insert(0, str(CHECKOUT / "build" / "python"))


def png_instead_of_window(name):
    """None when a display can show the window, else the PNG to write: images
    need no display (the library draws on a private server), a window does."""
    if os.environ.get("VEXMIRA_EXAMPLE_PNG"):
        return os.environ["VEXMIRA_EXAMPLE_PNG"]
    if os.environ.get("DISPLAY") or os.environ.get("WAYLAND_DISPLAY"):
        return None
    print(f"No display: writing the chart to {name} instead of opening a window.")
    return name
