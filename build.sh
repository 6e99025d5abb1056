#!/usr/bin/env bash
# One entry point for newcomers and CI on Debian 12.
#
#   ./build.sh run [FILE.csv] [--screenshot OUT.png]   build and open the chart viewer
#   ./build.sh test                                     build and run every test
#   ./build.sh check                                    the same suite sanitized, and the fuzzers
#
# Installs whatever Debian packages are missing (apt-get, idempotent), then
# configures and builds into ./build. Tests run under their own Xvfb display,
# so no desktop is needed. `check` builds everything again with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer into ./build-asan and runs
# the suite there, with each fuzz target for a minute.
set -euo pipefail
cd "$(dirname "$0")"

packages=(
  cmake g++ make pkg-config
  qt6-base-dev libqt6opengl6-dev libgl-dev libgl1-mesa-dri libglx-mesa0
  libglm-dev libfmt-dev libhowardhinnant-date-dev tzdata libfccp-dev libstb-dev libfreetype-dev
  nlohmann-json3-dev
  fonts-liberation2
  libgtest-dev libgmock-dev libbenchmark-dev
  python3-dev pybind11-dev python3-numpy python3-pandas python3-pytest python3-mypy python3-pyqt6
  jupyter-nbconvert python3-ipykernel
  # Real GOOG daily candles (its sample data) that the indicator tests compare against pandas on.
  python-matplotlib-data
  clang-14 libclang-rt-14-dev libfuzzer-14-dev
  libxcb1-dev xvfb xauth locales
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing_packages() {
  local missing=()
  for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
}

# One test checks that formatting ignores a comma-decimal locale.
ensure_test_locale() {
  if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf-\?8'; then
    as_root localedef -i de_DE -f UTF-8 de_DE.UTF-8
  fi
}

build() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build build -j "$(nproc)"
}

# libFuzzer needs clang; its sanitizer runtimes then serve the whole build.
build_sanitized() {
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++-14 \
    -DVEXMIRA_SANITIZE=ON -DVEXMIRA_BUILD_FUZZERS=ON -DVEXMIRA_BUILD_BENCH=OFF -DVEXMIRA_BUILD_PYTHON=OFF
  cmake --build build-asan -j "$(nproc)"
}

# -noreset: by default Xvfb resets whenever its last client leaves, and a test
# that connects during the reset fails at random.
run_tests() {
  xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" ctest --test-dir "$@" --output-on-failure -j "$(nproc)"
}

command="${1:-}"
shift || true
case "$command" in
  run)
    install_missing_packages
    build
    # Without a display the library renders on a private one of its own, but
    # no one could see a window there: write the chart to a file instead.
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [[ " $* " != *" --screenshot "* ]]; then
      echo "No display: rendering the chart to vexmira-view.png instead of opening a window."
      set -- "$@" --screenshot vexmira-view.png
    fi
    ./build/examples/vexmira-view "$@"
    ;;
  test)
    install_missing_packages
    ensure_test_locale
    build
    run_tests build
    ;;
  check)
    install_missing_packages
    ensure_test_locale
    build_sanitized
    # The native-window canvas shares every handler with the widget one: one
    # sanitized pass over the default canvas keeps CI within its time.
    run_tests build-asan -LE native_window
    ;;
  *)
    sed -n '4,6p' "$0" | sed 's/^# *//'
    exit 2
    ;;
esac
