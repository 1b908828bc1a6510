#!/usr/bin/env bash
# Checks the Windows zip: exactly its folder with orthoplot.exe, orthoplot-render.exe, README.txt
# and LICENSE.txt; both programs 64-bit Windows executables (a windows program and a console one),
# stripped, importing no DLL beyond Windows' own; both texts plain ASCII in CR LF line ends,
# LICENSE.txt the project's LICENSE and README.txt's usage and exit statuses the ones
# orthoplot-render.exe prints; and orthoplot-render.exe, taken out of the zip and run under Wine
# (the tests' prefix, WINEPREFIX), draws the default golden picture byte for byte.
#
# usage: check-zip.sh ZIP SOURCE_DIR OBJDUMP CMAKE BUILT_PROGRAM...
set -euo pipefail
shopt -s inherit_errexit

if [[ $# -lt 5 ]]; then
  echo "usage: $0 ZIP SOURCE_DIR OBJDUMP CMAKE BUILT_PROGRAM..." >&2
  exit 2
fi
zip=$(realpath -m "$1")
source_dir=$2
objdump=$3
cmake=$4
shift 4

# shellcheck source=tests/package/checks.sh
source "$(dirname "$0")/checks.sh"

require_fresh "$zip" "cmake --workflow --preset windows-package" "cpack --preset windows-package" "$@"

version=$(project_version "$source_dir")
folder=orthoplot-$version-windows-x64
[[ $(basename "$zip") == "$folder.zip" ]] || fail "the zip is named $(basename "$zip"), not $folder.zip"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

section "entries (unzip -l)"
unzip -l "$zip"
unzip -tq "$zip" || fail "unzip finds the zip damaged"
expected=$(printf '%s\n' "$folder/LICENSE.txt" "$folder/README.txt" "$folder/orthoplot-render.exe" \
  "$folder/orthoplot.exe" | LC_ALL=C sort)
entries=$(unzip -Z1 "$zip" | LC_ALL=C sort)
if [[ $entries != "$expected" ]]; then
  fail "the zip's entries are not the expected ones:"
  diff <(echo "$expected") <(echo "$entries") >&2 || true
fi
unzip -q "$zip" -d "$work/root"
root=$work/root/$folder

section "programs (file, objdump)"
for program in orthoplot:GUI orthoplot-render:console; do
  name=${program%:*}.exe
  exe=$root/$name
  [[ -f $exe ]] || continue
  kind=$(file -b "$exe")
  echo "$name: $kind, $(stat -c %s "$exe") bytes"
  [[ $kind =~ ^PE32\+\ executable\ \(${program#*:}\)\ x86-64 ]] ||
    fail "$name is not a 64-bit Windows ${program#*:} program: $kind"
  debug=$("$objdump" -h "$exe" | awk '$2 ~ /^\.debug/ { print $2 }' | tr '\n' ' ')
  [[ -z $debug ]] || fail "$name is not stripped: it has the sections $debug"
done
"$cmake" -DOBJDUMP="$objdump" -DPROGRAMS="$root/orthoplot.exe|$root/orthoplot-render.exe" \
  -P "$source_dir/tests/win32/CheckImports.cmake" || fail "a program in the zip imports a DLL beyond Windows' own"

section "texts (CR LF)"
for text in README.txt LICENSE.txt; do
  path=$root/$text
  [[ -f $path ]] || continue
  kind=$(file -b "$path")
  lines=$(wc -l <"$path")
  crlf=$(LC_ALL=C grep -c $'\r$' "$path") || true
  last=$(tail -c 2 "$path" | od -An -tx1 | tr -d ' \n')
  echo "$text: $kind, $lines lines, $crlf end in CR LF"
  [[ $kind == "ASCII text, with CRLF line terminators" ]] || fail "$text is $kind"
  ((lines > 0 && crlf == lines)) || fail "$text: only $crlf of its $lines lines end in CR LF"
  [[ $last == 0d0a ]] || fail "$text does not end with CR LF"
done
if [[ -f $root/LICENSE.txt ]]; then
  cmp -s <(tr -d '\r' <"$root/LICENSE.txt") "$source_dir/LICENSE" ||
    fail "LICENSE.txt is not the project's LICENSE in CR LF line ends"
fi
readme=$(tr -d '\r' <"$root/README.txt" 2>/dev/null) || true
[[ ${readme%%$'\n'*} == "Orthoplot $version "* ]] || fail "README.txt does not begin with 'Orthoplot $version': ${readme%%$'\n'*}"

section "orthoplot-render.exe from the zip, under Wine"
render=$root/orthoplot-render.exe
printed=$(cd "$work" && wine "$render" --version | tr -d '\r') || fail "--version ended with status $?"
echo "orthoplot-render.exe --version: $printed"
[[ $printed == "orthoplot-render $version" ]] || fail "--version printed '$printed'"
help=$(cd "$work" && wine "$render" --help | tr -d '\r') || fail "--help ended with status $?"
# The synopsis (the usage line and its indented continuations) and the exit statuses, as README.txt
# gives them.
synopsis=$(awk 'NR == 1 && /^usage: / { print; next } NR > 1 && /^ / && !done { print; next } { done = 1 }' <<<"$help")
statuses=$(sed -n '/^Exit status:$/,$p' <<<"$help")
[[ -n $synopsis && -n $statuses ]] || fail "--help printed no synopsis or exit statuses:"$'\n'"$help"
if [[ $readme != *"$synopsis"* ]]; then
  fail "README.txt lacks the synopsis that --help prints:"$'\n'"$synopsis"
elif [[ $readme != *"$statuses"* ]]; then
  fail "README.txt lacks the exit statuses that --help prints:"$'\n'"$statuses"
else
  echo "README.txt has the synopsis ($(wc -l <<<"$synopsis") lines) and exit statuses ($(wc -l <<<"$statuses") lines) of --help"
fi
status=0
(cd "$work" && wine "$render" default.png) || status=$?
if ((status != 0)); then
  fail "orthoplot-render.exe default.png ended with status $status"
elif cmp -s "$work/default.png" "$source_dir/tests/golden/default.png"; then
  echo "orthoplot-render.exe default.png: the same bytes as tests/golden/default.png"
else
  fail "orthoplot-render.exe's default.png differs from tests/golden/default.png"
fi

verdict "$zip"
