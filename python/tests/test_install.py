"""cmake --install puts the package where Debian's python3 finds it, and the
installed package finds the installed library."""

import os
import re
import subprocess
import sys

BUILD_DIR = os.environ["VEXMIRA_BUILD_DIR"]


def cache_value(name):
    with open(os.path.join(BUILD_DIR, "CMakeCache.txt")) as cache:
        return re.search(rf"^{name}:\w+=(.*)$", cache.read(), re.M).group(1)


def test_default_install_directory_is_on_the_interpreters_path():
    install_dir = os.path.join(cache_value("CMAKE_INSTALL_PREFIX"), cache_value("VEXMIRA_PYTHON_INSTALL_DIR"))
    assert install_dir in sys.path


def test_installed_package_draws_from_the_installed_library(tmp_path):
    prefix = tmp_path / "prefix"
    subprocess.run([os.environ.get("VEXMIRA_CMAKE", "cmake"), "--install", BUILD_DIR, "--prefix", str(prefix)], check=True, capture_output=True)
    package_root = prefix / cache_value("VEXMIRA_PYTHON_INSTALL_DIR")
    script = (
        "import vexmira\n"
        "plotter = vexmira.Plotter(width=200, height=150)\n"
        "plotter.line([1.0, 3.0, 2.0])\n"
        "print(plotter.grab().shape[2])\n"
        "print(vexmira.__file__)\n"
        "print([line.split()[-1] for line in open('/proc/self/maps') if 'libvexmira' in line][0])\n"
    )
    environment = {key: value for key, value in os.environ.items() if key not in ("PYTHONPATH", "LD_LIBRARY_PATH")}
    environment["PYTHONPATH"] = str(package_root)
    result = subprocess.run([sys.executable, "-c", script], cwd=tmp_path, env=environment, check=True,
                            capture_output=True, text=True)
    channels, package_file, library_file = result.stdout.split()
    assert channels == "4"
    assert package_file.startswith(str(package_root))
    assert library_file.startswith(str(prefix))
