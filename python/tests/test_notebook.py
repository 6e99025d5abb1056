"""The notebook example runs in a Jupyter kernel with no display and shows its
charts inline."""

import base64
import json
import os
import struct
import subprocess
from pathlib import Path

NOTEBOOK = Path(os.environ["VEXMIRA_SOURCE_DIR"]) / "examples" / "python" / "notebook.ipynb"


def test_the_notebook_example_shows_its_charts_inline(tmp_path):
    environment = {key: value for key, value in os.environ.items()
                   if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    result = subprocess.run(
        ["jupyter-nbconvert", "--to", "notebook", "--execute", "--ExecutePreprocessor.timeout=300",
         "--output-dir", str(tmp_path), str(NOTEBOOK)],
        cwd=NOTEBOOK.parent, env=environment, capture_output=True, text=True, timeout=600)
    assert result.returncode == 0, result.stderr
    cells = json.loads((tmp_path / NOTEBOOK.name).read_text())["cells"]
    pictures = []
    for cell in cells:
        for output in cell.get("outputs", []):
            assert output["output_type"] != "error", output
            if "image/png" in output.get("data", {}):
                data = base64.b64decode(output["data"]["image/png"])
                shown = output["metadata"]["image/png"]
                pictures.append((struct.unpack(">II", data[16:24]), (shown["width"], shown["height"])))
    # Drawn at twice the density, shown at the size asked.
    assert pictures == [((1800, 1000), (900, 500)), ((1800, 600), (900, 300))]
