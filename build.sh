#!/usr/bin/env bash
# Builds Orthoplot on Debian 12 and runs it, its tests or its benchmarks.
# Each command installs the Debian packages it needs and nothing more: as root directly, otherwise
# it prints the one command that installs them and stops.
set -euo pipefail
shopt -s inherit_errexit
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
  aarch64    cross-compile the core, its tests and orthoplot-render for 64-bit ARM into build-aarch64/,
             run the tests under qemu-aarch64 and check that it draws every picture as both x86 builds do
  bench      build and print the benchmark figures
  web        build the page (WebAssembly) into build-web/, a folder that any static web server serves
  web-test   build the page and orthoplot-render, and run the page's tests in headless Chromium
  web-bench  build the page and print its figures in headless Chromium (load, one Start, size)
  help       print this text
EOF
}

# What building and running the programs needs.
RUN_PACKAGES=(build-essential cmake pkg-config qt6-base-dev qt6-wayland libgl-dev libx11-dev libspng-dev
              fonts-liberation2 fonts-dejavu-core)
# What the tests add: GoogleTest, MPFR, an X server and a clicker for the end-to-end test, a
# Wayland compositor for starting on Wayland, and clang with its fuzzing and sanitizer runtimes.
TEST_PACKAGES=(libgtest-dev libmpfr-dev xvfb xauth xdotool weston clang libclang-rt-dev)
# What the 64-bit ARM build adds: the cross compiler, qemu to run its programs, dpkg-source to unpack
# libspng's Debian source, and the static arm64 MPFR, GMP and zlib of Debian's multiarch.
AARCH64_PACKAGES=(g++-aarch64-linux-gnu qemu-user dpkg-dev libmpfr-dev:arm64 libgmp-dev:arm64 zlib1g-dev:arm64)
# What the page needs: emscripten (with its clang, binaryen and node) and a build tool; its tests
# add Chromium, npm for the browser's driver, and what orthoplot-render and the tests' panel list
# need on the host.
WEB_PACKAGES=(emscripten cmake make)
WEB_TEST_PACKAGES=(chromium build-essential pkg-config libspng-dev libgtest-dev libmpfr-dev)

command=${1:-run}
case "$command" in
  run) packages=("${RUN_PACKAGES[@]}") ;;
  test | sanitize | soft) packages=("${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
  # The bench measures gnuplot beside orthoplot-render, under Xvfb.
  bench) packages=("${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}" gnuplot-nox) ;;
  aarch64) packages=("${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${AARCH64_PACKAGES[@]}") ;;
  web) packages=("${WEB_PACKAGES[@]}") ;;
  web-test | web-bench) packages=("${WEB_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}") ;;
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

# Lets Debian install another processor's libraries beside the machine's own; install_missing then
# updates the package lists, which from now on include that processor's.
add_architecture() {
  dpkg --print-foreign-architectures | grep -qx "$1" && return 0
  if [[ $(id -u) -ne 0 ]]; then
    echo "Orthoplot needs Debian's $1 packages; enable them with:"
    echo "  sudo dpkg --add-architecture $1 && sudo apt-get update"
    exit 1
  fi
  dpkg --add-architecture "$1"
}

[[ $command != aarch64 ]] || add_architecture arm64

# node and npm may come from elsewhere than Debian (a newer node brings its own npm); Debian's
# packages are installed only where the commands are missing.
case "$command" in
  web | web-test | web-bench)
    command -v node >/dev/null || packages+=(nodejs)
    [[ $command == web ]] || command -v npm >/dev/null || packages+=(npm)
    ;;
esac
install_missing "${packages[@]}"

jobs=$(nproc 2>/dev/null || echo 2)
configure() { # dir, extra cmake args...
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}
build() { # dir, extra cmake args...
  configure "$@"
  cmake --build "$1" -j "$jobs"
}
# build-soft: the software extended type, without the desktop.
configure_soft() {
  configure build-soft -DORTHOPLOT_SOFT_EXTENDED=ON -DORTHOPLOT_TESTS=ON -DORTHOPLOT_DESKTOP=OFF -DORTHOPLOT_BENCH=OFF \
            -DORTHOPLOT_FUZZ=OFF
}

# Debian's own source of the libspng that the x86 builds link, unpacked into the folder, for
# building it for another processor (Debian ships no static libspng). Debian's source archive is
# read through a package list of its own there, so the machine's apt setup stays as it is. Prints
# the source tree's absolute path.
spng_source() { # folder
  local dir version upstream tree codename apt
  mkdir -p "$1/lists/partial"
  dir=$(cd "$1" && pwd)
  version=$(dpkg-query -W -f='${source:Version}' "libspng-dev:$(dpkg --print-architecture)")
  upstream=${version#*:}
  tree=$dir/libspng-${upstream%-*}
  if [[ $(dpkg-parsechangelog -l "$tree/debian/changelog" -S Version 2>/dev/null) != "$version" ]]; then
    rm -rf "$tree"
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    cat >"$dir/debian-sources.sources" <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $codename-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    apt=(apt-get -qq -o Dir::Etc::SourceList="$dir/debian-sources.sources" -o Dir::Etc::SourceParts=/nonexistent
         -o Dir::State::Lists="$dir/lists" -o Dir::Cache="$dir/cache" -o APT::Sandbox::User="$(id -un)")
    "${apt[@]}" update >&2
    (cd "$dir" && "${apt[@]}" source "libspng=$version" >&2)
  fi
  echo "$tree"
}

# The page, with emscripten: its build files in build-emscripten/, the page's own files, and
# nothing else, in build-web/.
# emscripten's tools run on node and need Debian's JavaScript modules (acorn).
build_web() {
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  emcmake cmake -S . -B build-emscripten -DCMAKE_BUILD_TYPE=Release -DORTHOPLOT_PAGE_DIR="$PWD/build-web" >/dev/null
  cmake --build build-emscripten -j "$jobs"
}

# The host's orthoplot-render and page_panels for the page's tests: in build/ when it is there with
# the tests, otherwise in a build without the desktop.
build_host_for_web() {
  local dir=build
  if ! grep -q '^ORTHOPLOT_TESTS:BOOL=ON' build/CMakeCache.txt 2>/dev/null; then
    dir=build-host
    configure "$dir" -DORTHOPLOT_DESKTOP=OFF -DORTHOPLOT_TESTS=ON -DORTHOPLOT_BENCH=OFF -DORTHOPLOT_FUZZ=OFF
  fi
  cmake --build "$dir" -j "$jobs" --target orthoplot-render page_panels
  export ORTHOPLOT_RENDER="$PWD/$dir/orthoplot-render" ORTHOPLOT_PAGE_PANELS="$PWD/$dir/tests/page_panels"
}

# The browser's driver from the lock file; the browser is Debian's, never a download.
install_web_driver() {
  (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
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
    configure_soft
    # The core's test groups, on the headless platform.
    cmake --build build-soft -j "$jobs" --target orthoplot-render numbers_tests transcendentals_tests float80_tests \
          drawing_tests start_tests robustness_tests
    ctest --test-dir build-soft --output-on-failure -j "$jobs" -R '^(numbers|transcendentals|float80|drawing|start|robustness)$'
    ./build/tests/renders_agree ./build/orthoplot-render ./build-soft/orthoplot-render
    ;;
  aarch64)
    # The two x86 builds of orthoplot-render to compare with: the processor's extended type and the software one.
    configure build -DORTHOPLOT_TESTS=ON -DORTHOPLOT_BENCH=ON
    cmake --build build -j "$jobs" --target orthoplot-render renders_agree
    configure_soft
    cmake --build build-soft -j "$jobs" --target orthoplot-render
    # The ARM build (where long double is not the x87 format, so the extended type is the software one).
    spng=$(spng_source build-aarch64/libspng)
    build build-aarch64 -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/aarch64-linux-gnu.cmake" -DORTHOPLOT_STATIC=ON \
          -DORTHOPLOT_SPNG_SOURCE="$spng" -DORTHOPLOT_DESKTOP=OFF -DORTHOPLOT_FUZZ=OFF -DORTHOPLOT_BENCH=OFF
    ctest --test-dir build-aarch64 --output-on-failure -j "$jobs"
    ./build/tests/renders_agree ./build/orthoplot-render ./build-aarch64/orthoplot-render qemu-aarch64
    ./build/tests/renders_agree ./build-soft/orthoplot-render ./build-aarch64/orthoplot-render qemu-aarch64
    ;;
  bench)
    build build -DORTHOPLOT_TESTS=ON -DORTHOPLOT_BENCH=ON
    ./build/bench/orthoplot-bench
    ;;
  web)
    build_web
    echo
    echo "The page is in build-web/. Serve it with any static web server, for example:"
    echo "  python3 -m http.server -d build-web 8000"
    echo "and open http://localhost:8000/ (http://localhost:8000/?alfa=120&beta=45&start draws at once)."
    ;;
  web-test)
    build_web
    build_host_for_web
    install_web_driver
    (cd tests/web && ORTHOPLOT_PAGE_DIR="$PWD/../../build-web" node --test)
    ;;
  web-bench)
    build_web
    install_web_driver
    (cd tests/web && ORTHOPLOT_PAGE_DIR="$PWD/../../build-web" node bench.mjs)
    ;;
esac
