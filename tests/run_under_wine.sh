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
# With TAVI_WINE_PREFIX_SLOT=N (N > 0), or when CTest hands the test prefix N
# of its "wine_prefixes" pool (tests/wine_prefixes.json), the program runs in
# a Wine prefix of its own, "$WINEPREFIX-slotN", copied from the run's prefix
# when missing or older than it (the test command makes the copies before any
# test runs), with an X server and a sound server of its own (wine_slot.sh).
# Each prefix has its own wineserver and so its own named objects: there the
# real program can run while another copy of it runs elsewhere, which its
# single-instance check would refuse in one prefix.
set -uo pipefail
wine64=/usr/lib/wine/wine64

slot=${TAVI_WINE_PREFIX_SLOT:-0}
# CTest names the pool's prefix as "id:N,slots:1".
if [[ ${CTEST_RESOURCE_GROUP_0_WINE_PREFIXES:-} =~ id:([0-9]+) ]]; then
  slot=${BASH_REMATCH[1]}
fi
if [ "$slot" != 0 ]; then
  # shellcheck source=wine_slot.sh
  source "$(dirname "$0")/wine_slot.sh"
  prepare_wine_slot "${WINEPREFIX:-$HOME/.wine}" "$slot" || exit 1
fi

output=$(mktemp)
trap 'rm -f "$output"' EXIT
"$wine64" "$@" >"$output" 2>&1 &
program=$!
# Shown as it comes, so a test that CTest ends for taking too long (it ends
# this script and all it started) still shows how far it got.
tail -s 0.1 -n +1 -f --pid="$program" "$output"
wait "$program"
