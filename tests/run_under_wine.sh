#!/usr/bin/env bash
# usage: run_under_wine.sh PROGRAM.exe ARGUMENTS...
# Runs a Windows test program under wine64, the way CTest starts the Windows
# tests, and passes on its output and exit code.
#
# The output goes through a file: the first program in a Wine prefix starts
# Wine's own background programs, which inherit its standard output and keep
# it open until no program runs in the prefix any more. When tests run side
# by side that is long after the test has ended, and CTest, which waits for
# the end of a test's output, would count all that time as the test's.
#
# With TAVI_WINE_PREFIX_SLOT=N (N > 0) the program runs in a Wine prefix of
# its own, "$WINEPREFIX-slotN", copied from the run's prefix when missing or
# older than it (the test command makes the copies before any test runs). Each prefix has its own wineserver and so its own named
# objects: there the real program can run while another copy of it runs in
# the run's prefix, which its single-instance check would refuse.
set -uo pipefail
wine64=/usr/lib/wine/wine64

slot=${TAVI_WINE_PREFIX_SLOT:-0}
if [ "$slot" != 0 ]; then
  main=${WINEPREFIX:-$HOME/.wine}
  own=$main-slot$slot
  # One copy at a time; a test that waits here holds its slot already.
  exec 9>"$own.lock"
  flock 9
  "$(dirname "$0")/copy_wine_prefix.sh" "$main" "$own" || exit 1
  exec 9>&-
  export WINEPREFIX=$own
fi

output=$(mktemp)
trap 'rm -f "$output"' EXIT
"$wine64" "$@" >"$output" 2>&1 &
program=$!
# Shown as it comes, so a test that CTest ends for taking too long (it ends
# this script and all it started) still shows how far it got.
tail -s 0.1 -n +1 -f --pid="$program" "$output"
wait "$program"
