# shellcheck shell=bash
# What the checks of the built packages share (sourced by check-package.sh and check-zip.sh): a
# failed check counted and told, a section's heading, the refusal to check a package older than
# its programs, the project's version, and the verdict at the end.

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
section() { printf '\n== %s\n' "$*"; }

# require_fresh PACKAGE MAKE REMAKE PROGRAM...: the package exists and is newer than each program;
# otherwise one line with the command that makes it (MAKE) or makes it again (REMAKE), and status 1.
require_fresh() {
  local package=$1 make=$2 remake=$3 program
  shift 3
  if [[ ! -f $package ]]; then
    echo "FAIL: $package does not exist; make it with: $make" >&2
    exit 1
  fi
  for program in "$@"; do
    if [[ $program -nt $package ]]; then
      echo "FAIL: $package is older than $program; make it again with: $remake" >&2
      exit 1
    fi
  done
}

# The version in the project's CMakeLists.txt (SOURCE_DIR the project's folder).
project_version() { sed -n 's/^project(Orthoplot VERSION \([0-9.]*\).*/\1/p' "$1/CMakeLists.txt"; }

# Ends the check of PACKAGE: status 1 if any check failed.
verdict() {
  echo
  if ((failures)); then
    echo "$failures check(s) of $1 failed"
    exit 1
  fi
  echo "every check of $1 passed"
}
