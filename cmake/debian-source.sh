#!/usr/bin/env bash
# debian-source.sh PACKAGE FOLDER [VARIABLE]: unpacks Debian's source of the installed PACKAGE (a binary
# package of the machine's own architecture, e.g. libspng-dev) into FOLDER and prints the source
# tree's absolute path. Nothing is fetched again while the tree there is of the installed version.
# VARIABLE names the CMake variable that takes a source tree unpacked by hand, for the message
# when none is found.
#
# The source comes from the package sources this machine is configured with: each of its "deb"
# entries (deb822 files in /etc/apt/sources.list.d, and the one-line /etc/apt/sources.list) is
# taken as a "deb-src" entry with the same mirror, suites, components and keyring, in a package
# list of our own inside FOLDER; the machine's own apt setup stays as it is. An entry whose mirror
# has no sources is skipped by apt. When none of them has the package's source, the reason is
# told and the status is 1.
set -euo pipefail

package=$1
variable=${3:-ORTHOPLOT_SPNG_SOURCE}
mkdir -p "$2/lists/partial" "$2/cache/archives/partial" "$2/parts"
folder=$(cd "$2" && pwd)
arch=$(dpkg --print-architecture)
version=$(dpkg-query -W -f='${source:Version}' "$package:$arch")
source_name=$(dpkg-query -W -f='${source:Package}' "$package:$arch")
upstream=${version#*:}
tree=$folder/$source_name-${upstream%-*}
if [[ $(dpkg-parsechangelog -l "$tree/debian/changelog" -S Version 2>/dev/null) == "$version" ]]; then
  echo "$tree"
  exit 0
fi

# The machine's entries as source entries.
list=$folder/parts/sources.sources
oneline=$folder/sources.list
: >"$list"
: >"$oneline"
shopt -s nullglob
for file in /etc/apt/sources.list.d/*.sources; do
  # deb822: stanzas separated by blank lines; a stanza that serves binary packages serves their
  # source under Types: deb-src. Disabled stanzas are left out.
  awk 'BEGIN { RS = ""; FS = "\n" }
       {
         enabled = 1; binary = 0; out = ""
         for (i = 1; i <= NF; i++) {
           line = $i
           if (line ~ /^[ \t]*#/) continue
           if (tolower(line) ~ /^enabled:[ \t]*no/) enabled = 0
           if (tolower(line) ~ /^types:/) {
             if (line ~ /[ \t]deb([ \t]|$)/) binary = 1
             line = "Types: deb-src"
           }
           out = out line "\n"
         }
         if (enabled && binary) printf "%s\n", out
       }' "$file" >>"$list"
done
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [[ -f $file ]] || continue
  sed -n -E 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p' "$file" >>"$oneline"
done
if [[ ! -s $list && ! -s $oneline ]]; then
  echo "debian-source.sh: this machine has no Debian package sources configured to take $source_name's source from" >&2
  exit 1
fi

apt=(apt-get -qq -o Dir::Etc::SourceList="$oneline" -o Dir::Etc::SourceParts="$folder/parts"
     -o Dir::State::Lists="$folder/lists" -o Dir::Cache="$folder/cache" -o APT::Sandbox::User="$(id -un)")
# A mirror without sources makes the update complain; what matters is whether the source is found.
"${apt[@]}" update >&2 || true
rm -rf "$tree"
if ! (cd "$folder" && "${apt[@]}" source "$source_name=$version" >&2); then
  echo "debian-source.sh: none of this machine's package sources has $source_name $version's source;" \
       "unpack it yourself and give its folder as $variable" >&2
  exit 1
fi
echo "$tree"
