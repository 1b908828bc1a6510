#!/usr/bin/env bash
# Builds Orthoplot on Debian 12 and runs it, its tests or its benchmarks.
# Each command installs the Debian packages it needs and nothing more: as root directly, otherwise
# it prints the one command that installs them and stops.
set -euo pipefail
cd "$(dirname "$0")"

usage() {
  cat <<'EOF'
usage: ./build.sh [COMMAND]
  run        build the programs into build/ and launch orthoplot (the default)
  test       build with the tests and run every test
  sanitize   build with the address and undefined-behaviour sanitizers into build-asan/ and run every test
  soft       build orthoplot-render and the core tests with the software extended type into
             build-soft/, run those tests, and check that it draws every picture as the processor's
             own type does
  bench      build and print the benchmark figures
  help       print this text
EOF
}

# What building and running the programs needs.
RUN_PACKAGES=(build-essential cmake pkg-config qt6-base-dev qt6-wayland libgl-dev libx11-dev libspng-dev
              fonts-liberation2 fonts-dejavu-core)
# What the tests add: GoogleTest, MPFR, an X server and a clicker for the end-to-end test, a
# Wayland compositor for starting on Wayland, and clang with its fuzzing and sanitizer runtimes.
TEST_PACKAGES=(libgtest-dev libmpfr-dev xvfb xauth xdotool weston clang libclang-rt-dev)

command=${1:-run}
case "$command" in
  run) packages=("${RUN_PACKAGES[@]}") ;;
  test | sanitize | soft) packages=("${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
  # The bench measures gnuplot beside orthoplot-render, under Xvfb.
  bench) packages=("${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}" gnuplot-nox) ;;
  help | -h | --help) usage; exit 0 ;;
  *) echo "unknown command '$command'" >&2; usage >&2; exit 2 ;;
esac

# apt-get, waiting for a package lock that another apt or dpkg (a fresh machine's own updates, say)
# holds, instead of failing at once.
apt_get() {
  local attempt log status
  log=$(mktemp)
  for attempt in $(seq 1 60); do
    status=0
    apt-get -o DPkg::Lock::Timeout=600 "$@" 2>&1 | tee "$log" || status=$?
    if ((status == 0)); then
      rm -f "$log"
      return 0
    fi
    if ! grep -q -E 'Could not get lock|Unable to acquire|Unable to lock' "$log"; then
      rm -f "$log"
      return "$status"
    fi
    echo "waiting for another package manager to finish ($attempt)..." >&2
    sleep 10
  done
  rm -f "$log"
  return 1
}

install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  if [[ $(id -u) -ne 0 ]]; then
    echo "Orthoplot needs these Debian packages; install them with:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt_get update -q
  apt_get install -y -q "${missing[@]}"
}

install_missing "${packages[@]}"

jobs=$(nproc 2>/dev/null || echo 2)
build() { # dir, extra cmake args...
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

case "$command" in
  run)
    build build -DORTHOPLOT_TESTS=OFF -DORTHOPLOT_BENCH=OFF
    exec ./build/orthoplot
    ;;
  test)
    build build -DORTHOPLOT_TESTS=ON -DORTHOPLOT_BENCH=ON
    ctest --test-dir build --output-on-failure -j "$jobs"
    ;;
  sanitize)
    build build-asan -DORTHOPLOT_SANITIZE=ON -DORTHOPLOT_TESTS=ON -DORTHOPLOT_BENCH=OFF -DORTHOPLOT_FUZZ=OFF
    # The toolkit keeps allocations until exit by design; leaks are not reported.
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-asan --output-on-failure -j "$jobs"
    ;;
  soft)
    build build -DORTHOPLOT_TESTS=ON -DORTHOPLOT_BENCH=ON
    cmake -S . -B build-soft -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORTHOPLOT_SOFT_EXTENDED=ON -DORTHOPLOT_TESTS=ON -DORTHOPLOT_DESKTOP=OFF \
          -DORTHOPLOT_BENCH=OFF -DORTHOPLOT_FUZZ=OFF >/dev/null
    # The core's test groups, on the headless platform.
    cmake --build build-soft -j "$jobs" --target orthoplot-render numbers_tests transcendentals_tests float80_tests \
          drawing_tests start_tests robustness_tests
    ctest --test-dir build-soft --output-on-failure -j "$jobs" -R '^(numbers|transcendentals|float80|drawing|start|robustness)$'
    ./build/tests/renders_agree ./build/orthoplot-render ./build-soft/orthoplot-render
    ;;
  bench)
    build build -DORTHOPLOT_TESTS=ON -DORTHOPLOT_BENCH=ON
    ./build/bench/orthoplot-bench
    ;;
esac
