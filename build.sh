#!/usr/bin/env bash
# Builds Orthoplot and runs it or its tests on Debian 12.
#   ./build.sh run    build, then launch the program
#   ./build.sh test   build, then run every test
#   ./build.sh sanitize   build with AddressSanitizer/UBSan into build-asan and run every test
#   ./build.sh bench  build, then print the benchmark figures
# Missing Debian packages are installed when run as root; otherwise the one command that
# installs them is printed and nothing else is done.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(build-essential cmake qt6-base-dev libgl-dev libx11-dev libgtest-dev clang libclang-rt-dev
          xvfb xauth xdotool fonts-liberation2 fonts-dejavu-core)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  if [[ $(id -u) -eq 0 ]]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q "${missing[@]}"
  else
    echo "Orthoplot needs these Debian packages; install them with:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
fi

jobs=$(nproc 2>/dev/null || echo 2)
build() { # dir, extra cmake args...
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

case "${1:-run}" in
  run)
    build build
    exec ./build/orthoplot
    ;;
  test)
    build build
    ctest --test-dir build --output-on-failure -j "$jobs"
    ;;
  sanitize)
    build build-asan -DORTHOPLOT_SANITIZE=ON -DORTHOPLOT_BENCH=OFF -DORTHOPLOT_FUZZ=OFF
    # The toolkit keeps allocations until exit by design; leaks are not reported.
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-asan --output-on-failure -j "$jobs"
    ;;
  bench)
    build build
    ./build/bench/orthoplot-bench
    ;;
  *)
    echo "usage: $0 [run|test|sanitize|bench]" >&2
    exit 2
    ;;
esac
