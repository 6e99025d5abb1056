"""The package's type stubs: mypy accepts the examples and typed use, and
catches what a misspelt keyword or a wrong type would only show at run time."""

import inspect
import os
import subprocess
import sys
import textwrap
from pathlib import Path

import vexmira

EXAMPLES = Path(os.environ["VEXMIRA_SOURCE_DIR"]) / "examples" / "python"
PACKAGE_ROOT = Path(vexmira.__file__).parents[1]

TYPED_USE = """
    import numpy as np
    import numpy.typing as npt
    import vexmira

    plotter = vexmira.Plotter(width=300, height=200, color_mode="dark", font_size=11)
    plotter.add_linked_subplot(0.25)
    plotter.candlestick([1.0], [2.0], [0.5], [1.5], up_color=(0.0, 1.0, 0.0), mode="close_line")
    plotter.bar(np.ones(1, dtype=np.float32), linked_subplot_idx=1, color="#26a69a", width_ratio=0.5)
    plotter.set_y_axis_settings(show_last_value=False, tick_label_decimal_places=None)
    plotter.set_legend([("Price", "#ff0000", (0.0, 0.0, 1.0))])
    plotter.set_title("Prices", font_size=16, font="consola")
    pixels: npt.NDArray[np.uint8] = plotter.grab()
    plotter.save(b"chart.png", width=640, height=480, scale=2.0)
    settings: vexmira.LineSettings = vexmira.LineSettings(width=2.0, simple_line=True)
    width: float = settings.width
    version: str = vexmira.__version__
    charted: vexmira.Plotter = vexmira.plot(None, volume=True, mav=(20, 50), figsize=(800, 500), last=100)
"""

MISTAKES = {
    'plotter.line([1.0], colour="#ff0000")': 'Unexpected keyword argument "colour" for "line"',
    "plotter.set_title(3)": 'Argument 1 to "set_title" of "Plotter" has incompatible type "int"',
    "plotter.grab().shape + 1": 'No overload variant of "__add__" of "tuple"',
    'vexmira.LineSettings(widht=1.0)': 'Unexpected keyword argument "widht"',
    "vexmira.plot(None, last='100')": 'Argument "last" to "plot" has incompatible type "str"',
}


def mypy(*paths, cwd):
    environment = dict(os.environ, MYPYPATH=str(PACKAGE_ROOT))
    return subprocess.run([sys.executable, "-m", "mypy", "--no-incremental", "--cache-dir", os.devnull,
                           "--ignore-missing-imports", *map(str, paths)],
                          cwd=cwd, env=environment, capture_output=True, text=True)


def test_examples_and_typed_use_check_clean(tmp_path):
    snippet = tmp_path / "typed_use.py"
    snippet.write_text(textwrap.dedent(TYPED_USE))
    result = mypy("--strict", snippet, cwd=tmp_path)
    assert result.returncode == 0, result.stdout
    result = mypy(*sorted(EXAMPLES.glob("*.py")), cwd=EXAMPLES)
    assert result.returncode == 0, result.stdout


def test_mistakes_are_caught_before_running(tmp_path):
    lines = ["import vexmira", "plotter = vexmira.Plotter()", *MISTAKES]
    snippet = tmp_path / "mistakes.py"
    snippet.write_text("\n".join(lines) + "\n")
    result = mypy(snippet, cwd=tmp_path)
    for number, message in enumerate(MISTAKES.values(), start=3):
        assert f"mistakes.py:{number}: error: {message}" in result.stdout, result.stdout


def test_every_public_name_has_a_docstring_and_a_stub():
    stubbed = (PACKAGE_ROOT / "vexmira" / "__init__.pyi").read_text()
    for name in vexmira.__all__:
        value = getattr(vexmira, name)
        assert f" as {name}\n" in stubbed or f"{name}:" in stubbed, name
        if name == "__version__":
            continue
        assert value.__doc__, name
        for member, attribute in vars(value).items():
            if callable(attribute) and not member.startswith("_"):
                assert attribute.__doc__, f"{name}.{member}"


def test_the_version_is_the_librarys_and_reprs_show_the_values():
    project = (Path(os.environ["VEXMIRA_SOURCE_DIR"]) / "CMakeLists.txt").read_text()
    assert f"project(vexmira VERSION {vexmira.__version__} " in project
    assert repr(vexmira.IndicatorSettings(period=3)) == (
        "IndicatorSettings(period=3, std_devs=2.0, fast_period=12, slow_period=26, signal_period=9, "
        "volume_plot_idx=-1)")
    assert repr(vexmira.Plotter(width=300, height=200, color_mode="dark")) == (
        "vexmira.Plotter(width=300, height=200, color_mode='dark')")


def test_settings_fields_are_keyword_parameters_of_the_calls():
    """What help() and a notebook's call tips read, stubs or not."""
    line = inspect.signature(vexmira.Plotter().line).parameters
    assert list(line)[:4] == ["y", "dates", "settings", "linked_subplot_idx"]
    assert {name: line[name].default for name in vexmira.LineSettings.fields} == {
        "color": (0.5, 0.5, 0.5, 1.0), "width": 0.5, "miter_limit": 3.0, "simple_line": False}
    assert all(line[name].kind is inspect.Parameter.KEYWORD_ONLY for name in vexmira.LineSettings.fields)
    assert not any(p.kind is inspect.Parameter.VAR_KEYWORD for p in line.values())
    assert inspect.signature(vexmira.Plotter.indicator).parameters["period"].default == 14
    made = inspect.signature(vexmira.Plotter).parameters
    assert list(made)[:3] == ["width", "height", "color_mode"] and "font_size" in made
