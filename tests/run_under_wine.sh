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
#
# With TAVI_SMALL_DISK_KB=N the program runs where Linux has a disk of N KiB
# of its own (a tmpfs), whose Linux path it finds in TAVI_SMALL_DISK: in a
# user and mount namespace of its own, which needs no root. Wine's server
# must run in there to see that disk, so the run gets slot 6, which no other
# test uses, and a folder for the server's socket that no server outside
# shares.
set -uo pipefail
wine64=/usr/lib/wine/wine64

if [ -n "${TAVI_SMALL_DISK_KB:-}" ] && [ -z "${TAVI_SMALL_DISK:-}" ]; then
  disk=$(mktemp -d) || exit 1
  TAVI_WINE_PREFIX_SLOT=6 unshare --user --map-root-user --mount -- /bin/sh -c '
    disk=$1; shift
    mount -t tmpfs -o "size=${TAVI_SMALL_DISK_KB}k" tavi-small-disk "$disk" &&
      mkdir -p /tmp/.wine-0 && mount -t tmpfs tavi-wine-server /tmp/.wine-0 &&
      TAVI_SMALL_DISK=$disk exec "$@"' sh "$disk" "$0" "$@"
  status=$?
  rmdir "$disk"
  exit "$status"
fi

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
