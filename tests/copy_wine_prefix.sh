#!/usr/bin/env bash
# usage: copy_wine_prefix.sh MAIN_PREFIX COPY
# Makes COPY a copy of the Wine prefix MAIN_PREFIX unless it already is one of
# it as it is now: wineboot writes .update-timestamp when it makes a prefix,
# so a fresh main prefix makes every copy of an older one stale. The copy is
# complete only when nothing runs in MAIN_PREFIX meanwhile: a running
# wineserver keeps the registry in memory and writes it out when it likes.
set -uo pipefail
main=$1 own=$2
if [ ! -f "$own/.copied" ] || [ "$main/.update-timestamp" -nt "$own/.copied" ]; then
  rm -rf "$own" "$own.part"
  cp -a "$main" "$own.part" || exit 1
  rm -rf "$own.part"/drive_c/users/*/Temp/tavi-tests
  mv "$own.part" "$own" && touch "$own/.copied" || exit 1
fi
