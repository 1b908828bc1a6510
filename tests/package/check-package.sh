#!/usr/bin/env bash
# Checks the built Debian package: its control fields and files, the desktop entry, the AppStream
# file and the manual pages with their validators, and the whole package with lintian. As root (CI
# runs on a fresh Debian 12 machine) it then installs the package with apt-get, runs
# orthoplot-render from the PATH against the default golden picture, starts the desktop entry's
# command under a private Xvfb until the control panel shows, finds the manual page with man, and
# removes the package again. As another user the installation part is skipped.
#
# usage: check-package.sh DEB SOURCE_DIR BUILD_DIR APP_ID
set -euo pipefail
shopt -s inherit_errexit

# The desktop part runs inside xvfb-run, as this script again: start the entry's command, wait for
# the panel, press its Exit button, and expect the program to end with status 0.
if [[ ${1:-} == --desktop ]]; then
  exec_line=$2
  # shellcheck disable=SC2086 # the entry's Exec value is a command line of words
  $exec_line &
  program=$!
  panel=
  for _ in $(seq 100); do
    panel=$(xdotool search --onlyvisible --name '^Control Panel$' 2>/dev/null | head -n 1) || true
    [[ -n $panel ]] && break
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
  done
  if [[ -z $panel ]]; then
    echo "FAIL: the window \"Control Panel\" did not appear within 10 s of '$exec_line'" >&2
    kill "$program" 2>/dev/null || true
    exit 1
  fi
  echo "the desktop entry's command '$exec_line' ($(readlink "/proc/$program/exe")) shows \"Control Panel\" (window $panel)"
  view=$(xdotool search --onlyvisible --name '^Orthographic Projection of z=f\(x,y\)$' | head -n 1) || true
  [[ -n $view ]] || { echo "FAIL: no view window beside the panel" >&2; kill "$program"; exit 1; }
  # Exit sits at (338, 85) in the panel, 40 x 20 pixels; without a window manager the panel's
  # window is its client area.
  xdotool mousemove --window "$panel" 358 95 click 1
  status=0
  for _ in $(seq 100); do
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$program" 2>/dev/null; then
    echo "FAIL: the program still runs 10 s after Exit was pressed" >&2
    kill "$program"
    exit 1
  fi
  wait "$program" || status=$?
  [[ $status -eq 0 ]] || { echo "FAIL: the program ended with status $status after Exit" >&2; exit 1; }
  echo "Exit closed it, status 0"
  exit 0
fi

if [[ $# -ne 4 ]]; then
  echo "usage: $0 DEB SOURCE_DIR BUILD_DIR APP_ID" >&2
  exit 2
fi
deb=$(realpath -m "$1")
source_dir=$2
build_dir=$3
app_id=$4

# shellcheck source=tests/package/checks.sh
source "$(dirname "$0")/checks.sh"

require_fresh "$deb" "cmake --build --preset package && cpack --preset package" "cpack --preset package" \
  "$build_dir/orthoplot" "$build_dir/orthoplot-render"

work=$(mktemp -d)
installed=false
cleanup() {
  if $installed; then
    echo "removing the package again"
    apt-get remove -y -q orthoplot >/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

section "control fields (dpkg-deb -I)"
dpkg-deb -I "$deb"
control() { dpkg-deb -f "$deb" "$1"; }
[[ $(control Package) == orthoplot ]] || fail "Package is '$(control Package)'"
version=$(project_version "$source_dir")
[[ $(control Version) == "$version" ]] || fail "Version is '$(control Version)', the project's is '$version'"
[[ $(control Section) =~ ^(graphics|science)$ ]] || fail "Section is '$(control Section)'"
[[ $(control Priority) == optional ]] || fail "Priority is '$(control Priority)'"
[[ $(control Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer '$(control Maintainer)' is not \"Name <address>\""
[[ $(control Description | wc -l) -ge 3 ]] || fail "the Description has no extended part"
# dpkg-shlibdeps has named the libraries the programs link: Qt's for the desktop, libspng for the
# picture files, the C and C++ runtimes for both.
for library in libqt6widgets6 libqt6gui6 libqt6core6 libspng0 libstdc++6 libc6 libx11-6; do
  control Depends | tr ',' '\n' | grep -q "^ *$library\( \|$\)" || fail "Depends lacks $library: $(control Depends)"
done

section "files (dpkg-deb -c)"
dpkg-deb -c "$deb"
dpkg-deb -x "$deb" "$work/root"
root=$work/root
expected=(
  usr/bin/orthoplot
  usr/bin/orthoplot-render
  "usr/share/applications/$app_id.desktop"
  "usr/share/metainfo/$app_id.metainfo.xml"
  "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
  usr/share/man/man1/orthoplot.1.gz
  usr/share/man/man1/orthoplot-render.1.gz
  usr/share/doc/orthoplot/copyright
  usr/share/doc/orthoplot/changelog.gz
  usr/share/doc/orthoplot/README.md
)
for size in 16 24 32 48 64 128 256 512; do
  expected+=("usr/share/icons/hicolor/${size}x$size/apps/$app_id.png")
done
for path in "${expected[@]}"; do
  [[ -f $root/$path ]] || fail "the package lacks /$path"
done
for program in orthoplot orthoplot-render; do
  file -b "$root/usr/bin/$program" | grep -q ', stripped' || fail "/usr/bin/$program is not stripped"
done
for size in 16 24 32 48 64 128 256 512; do
  png=$root/usr/share/icons/hicolor/${size}x$size/apps/$app_id.png
  [[ ! -f $png ]] || file -b "$png" | grep -q "PNG image data, $size x $size," || fail "the ${size}x$size icon is $(file -b "$png")"
done
# The scalable icon as menus load it, through GdkPixbuf: it knows an SVG only by an <svg> element
# near the file's start, so a long comment before it hides the icon.
svg=$root/usr/share/icons/hicolor/scalable/apps/$app_id.svg
if ! { gdk-pixbuf-thumbnailer -s 48 "$svg" "$work/icon-48.png" &&
  file -b "$work/icon-48.png" | grep -q "PNG image data, 48 x 48,"; }; then
  fail "GdkPixbuf does not load the scalable icon"
fi

section "desktop-file-validate"
desktop=$root/usr/share/applications/$app_id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate found errors"
entry() { sed -n "s/^$1=//p" "$desktop"; }
[[ $(entry Exec) == orthoplot ]] || fail "Exec is '$(entry Exec)'"
[[ $(entry Icon) == "$app_id" ]] || fail "Icon is '$(entry Icon)'"
[[ $(entry Terminal) == false ]] || fail "Terminal is '$(entry Terminal)'"
[[ $(entry Categories) == "Education;Math;Graphics;" ]] || fail "Categories is '$(entry Categories)'"

section "appstreamcli validate --no-net --pedantic"
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli rejects the AppStream file"
grep -q "<id>$app_id</id>" "$metainfo" || fail "the AppStream id is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "the AppStream file does not launch $app_id.desktop"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the AppStream file has no release $version"
# The screenshot that the file lists once the project has a web address: the template configured
# with one under the reserved .invalid domain must pass too.
sed -e 's/@SCREENSHOTS_OPEN@//; s/@SCREENSHOTS_CLOSE@//' \
  -e 's|@ORTHOPLOT_SCREENSHOT_URL@|https://orthoplot.invalid/screenshots|' \
  "$source_dir/data/$app_id.metainfo.xml.in" >"$work/$app_id.metainfo.xml"
grep -q '<screenshot type="default">' "$work/$app_id.metainfo.xml" || fail "the template has no screenshot"
echo "with a screenshot address:"
appstreamcli validate --no-net --pedantic "$work/$app_id.metainfo.xml" ||
  fail "appstreamcli rejects the AppStream file with a screenshot"

section "manual pages (man -l --warnings)"
for page in orthoplot orthoplot-render; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l --warnings "$root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null) || true
  if [[ -n $warnings ]]; then
    fail "man warns about $page.1: $warnings"
  else
    echo "$page.1: $(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$root/usr/share/man/man1/$page.1.gz" 2>/dev/null | wc -l) lines, no warnings"
  fi
done

section "lintian"
lintian_status=0
lintian --info --display-info --pedantic --fail-on error,warning "$deb" || lintian_status=$?
[[ $lintian_status -eq 0 ]] || fail "lintian reports errors or warnings (status $lintian_status)"
echo "lintian: status $lintian_status"

if [[ $(id -u) -ne 0 ]]; then
  section "installation"
  echo "SKIPPED: not root, so the package is not installed, started and removed here; CI runs this check as root"
else
  section "installation (apt-get install)"
  export DEBIAN_FRONTEND=noninteractive
  if dpkg-query -W -f='${Status}' orthoplot 2>/dev/null | grep -q "install ok installed"; then
    echo "orthoplot $(dpkg-query -W -f='${Version}' orthoplot) was installed before; it is replaced by this package and removed at the end"
  fi
  installed=true
  apt-get install -y -q --reinstall -o DPkg::Lock::Timeout=600 "$deb"

  section "orthoplot-render from the PATH"
  render=$(command -v orthoplot-render) || true
  [[ $render == /usr/bin/orthoplot-render ]] || fail "orthoplot-render is found at '$render', not /usr/bin"
  printed=$(cd "$work" && orthoplot-render --version)
  echo "orthoplot-render --version: $printed"
  [[ $printed == "orthoplot-render $version" ]] || fail "--version printed '$printed'"
  (cd "$work" && orthoplot-render default.png) || fail "orthoplot-render default.png ended with status $?"
  if cmp -s "$work/default.png" "$source_dir/tests/golden/default.png"; then
    echo "orthoplot-render default.png: the same bytes as tests/golden/default.png"
  else
    fail "orthoplot-render's default.png differs from tests/golden/default.png"
  fi

  section "the desktop entry under Xvfb"
  exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/"$app_id".desktop)
  PATH=/usr/bin:/bin timeout 60 xvfb-run -a -s '-screen 0 1280x1024x24' "$0" --desktop "$exec_line" ||
    fail "the desktop entry's command did not show the panel and end with Exit"

  section "man"
  page=$(man -w orthoplot-render) || true
  if [[ $page == /usr/share/man/man1/orthoplot-render.1.gz ]]; then
    echo "man -w orthoplot-render: $page"
    man -P cat orthoplot-render 2>/dev/null | grep -q '^NAME' || fail "man orthoplot-render shows no page"
  else
    fail "man does not find orthoplot-render's page ('$page'); is /usr/share/man excluded from dpkg (/etc/dpkg/dpkg.cfg.d)?"
  fi

  section "removal (apt-get remove)"
  apt-get remove -y -q -o DPkg::Lock::Timeout=600 orthoplot
  installed=false
  for path in /usr/bin/orthoplot /usr/bin/orthoplot-render /usr/share/applications/"$app_id".desktop; do
    [[ ! -e $path ]] || fail "$path is left after the removal"
  done
  echo "removed"
fi

verdict "$deb"
