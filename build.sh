#!/usr/bin/env bash
# Builds Orthoplot on Debian 12 and runs it, its tests or its benchmarks. What to build and test is
# CMake's (CMakePresets.json: one workflow per configuration); this script does what CMake cannot:
# it installs the Debian packages a configuration needs (as root directly, otherwise it prints the
# one command that installs them and stops), adds another processor's architecture, installs the
# page tests' browser driver, and then runs the workflows.
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")"

usage() {
  cat <<'EOF2'
usage: ./build.sh [COMMAND]
  run        build the programs into build/ and launch orthoplot (the default)
  test       build with the tests and run every test (and a short fuzzing run)
  host       build into build/ what the other builds compare with: orthoplot-render and the test
             programs (the commands below that need it run it first)
  sanitize   build with the address and undefined-behaviour sanitizers into build-asan/ and run every test
  soft       build orthoplot-render and the core tests with the software extended type into
             build-soft/, run those tests, and check that it draws every picture as the processor's
             own type does
  aarch64    cross-compile the core, its tests and orthoplot-render for 64-bit ARM into build-aarch64/,
             run the tests under qemu-aarch64 and check that it draws every picture as both x86 builds do
  bench      build and print the benchmark figures
  windows    cross-compile orthoplot.exe and orthoplot-render.exe for 64-bit Windows into build-windows/,
             run their tests under Wine and check that they draw every picture as the Linux build does
  windows-bench    print a Start and orthoplot-render.exe's figures under Wine beside the Linux ones
  windows-package  build the Windows zip build-package/orthoplot-VERSION-windows-x64.zip of
             orthoplot.exe and orthoplot-render.exe and check it under Wine
  web        build the page (WebAssembly) into build-web/, a folder that any static web server serves
  web-test   build the page and run its tests in headless Chromium against build/
  web-bench  build the page and print its figures in headless Chromium (load, one Start, size)
  package    build the Debian package build-package/orthoplot_VERSION_amd64.deb and check it (as
             root also install, start and remove it)
  help       print this text
Each command runs the CMake workflow preset of its name (cmake --workflow --preset COMMAND), after
the `host` workflow (and for aarch64 the `soft` one) where it compares with those builds.
EOF2
}

# What building and running the programs needs.
RUN_PACKAGES=(build-essential cmake pkg-config qt6-base-dev qt6-wayland libgl-dev libx11-dev libspng-dev
              fonts-liberation2 fonts-dejavu-core)
# What the tests add: GoogleTest, MPFR, an X server and a clicker for the end-to-end test, a
# Wayland compositor for starting on Wayland, clang with its fuzzing and sanitizer runtimes, and
# clang-format, which checks the code's layout; giflib and Pillow, the GIF decoders that the
# animations are checked with (giflib's encoder writes the bytes they are held to), and xmllint,
# which checks the SVG files.
TEST_PACKAGES=(libgtest-dev libmpfr-dev xvfb xauth xdotool weston clang libclang-rt-dev clang-format libgif-dev
               python3-pil libxml2-utils)
# What the 64-bit ARM build adds: the cross compiler, qemu to run its programs, dpkg-dev to unpack
# libspng's and giflib's Debian source, and the static arm64 MPFR, GMP and zlib of Debian's multiarch.
AARCH64_PACKAGES=(g++-aarch64-linux-gnu qemu-user dpkg-dev libmpfr-dev:arm64 libgmp-dev:arm64 zlib1g-dev:arm64)
# What the Windows build adds: mingw-w64's compiler and zlib, Wine to run its programs, dpkg-dev to
# unpack libspng's and giflib's Debian source (its end-to-end test's X tools are the tests'), and unzip, which
# opens the zip for its check.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine64 dpkg-dev unzip)
# What the page needs: emscripten (with its clang, binaryen and node), a build tool, and clean-css
# for the style sheet; its tests add Chromium and npm for the browser's driver, and compare with
# the host's build (run and test packages).
WEB_PACKAGES=(emscripten cmake make cleancss)
WEB_TEST_PACKAGES=(chromium)
# What the Debian package adds: dpkg-shlibdeps for its dependencies, the three validators (lintian,
# desktop-file-validate, appstreamcli), man and file for its pages and programs, and an X server
# with a clicker to start the installed program; GdkPixbuf with its SVG loader loads the icon as
# menus do.
PACKAGE_PACKAGES=(dpkg-dev lintian desktop-file-utils appstream man-db file xvfb xauth xdotool libgdk-pixbuf2.0-bin
                  librsvg2-common)

command=${1:-run}
case "$command" in
  run) packages=("${RUN_PACKAGES[@]}"); before=() ;;
  test | host | sanitize) packages=("${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"); before=() ;;
  soft) packages=("${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"); before=(host) ;;
  # The bench measures gnuplot beside orthoplot-render, under Xvfb.
  bench) packages=("${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}" gnuplot-nox); before=() ;;
  aarch64) packages=("${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${AARCH64_PACKAGES[@]}"); before=(host soft) ;;
  windows | windows-bench | windows-package)
    packages=("${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}")
    before=(host)
    ;;
  web | web-bench) packages=("${WEB_PACKAGES[@]}"); before=() ;;
  web-test)
    packages=("${WEB_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}")
    before=(host)
    ;;
  package) packages=("${RUN_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"); before=() ;;
  help | -h | --help) usage; exit 0 ;;
  *) echo "unknown command '$command'" >&2; usage >&2; exit 2 ;;
esac
workflows=("${before[@]}" "$command")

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

# The browser's driver from the lock file; the browser is Debian's, never a download.
case "$command" in
  web-test | web-bench) (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error) ;;
esac

# Every core builds and runs tests.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$CMAKE_BUILD_PARALLEL_LEVEL}
for workflow in "${workflows[@]}"; do
  cmake --workflow --preset "$workflow"
done

case "$command" in
  run) exec ./build/orthoplot ;;
  web)
    echo
    echo "The page is in build-web/. Serve it with any static web server, for example:"
    echo "  python3 -m http.server -d build-web 8000"
    echo "and open http://localhost:8000/ (http://localhost:8000/?alfa=120&beta=45&start draws at once)."
    ;;
  package)
    deb=$(ls build-package/orthoplot_*.deb)
    echo
    echo "The package is $deb. Install it with:"
    echo "  sudo apt-get install ./$deb"
    ;;
  windows-package)
    zip=$(ls build-package/orthoplot-*-windows-x64.zip)
    echo
    echo "The Windows programs are in $zip: extract it on Windows 10 or 11 and run them."
    ;;
esac
