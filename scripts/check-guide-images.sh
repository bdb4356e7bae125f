#!/usr/bin/env bash
# Checks the user guide's pictures (docs/images) against the sources they were
# taken from and against what they show:
#  - they were made from the sources that draw the window as they are now
#    (docs/images/pictures.txt records their hash), so no picture is older
#    than the window it shows;
#  - each picture exists and is exactly the size of the window or box it
#    shows, frame and title bar included, not scaled or cut;
#  - the guide shows every picture, and every picture it shows is one of them.
#
#   scripts/check-guide-images.sh                 the check (part of the test command)
#   scripts/check-guide-images.sh --source-hash   the hash of those sources now
# scripts/refresh-guide-images.sh takes the pictures again.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1

# How the window, its controls and its boxes look (src/ui), the pictures and
# the icon on it (resources/artwork), and the scenes the pictures are taken in.
source_hash() {
  { find src/ui resources/artwork -type f; printf '%s\n' tests/release/guide_pictures.cpp scripts/refresh-guide-images.sh; } |
    LC_ALL=C sort | xargs -d '\n' sha256sum | sha256sum | cut -d ' ' -f 1
}

if [ "${1:-}" = --source-hash ]; then
  source_hash
  exit
fi

manifest=docs/images/pictures.txt
problems=()
if [ ! -f "$manifest" ]; then
  problems+=("no $manifest")
else
  recorded=$(awk '$1 == "source" { print $2 }' "$manifest")
  [ "$recorded" = "$(source_hash)" ] ||
    problems+=("the pictures were taken of other sources than these (src/ui, resources/artwork, the scenes): the window may look different now")
  listed=()
  while read -r name width height client_width client_height; do
    listed+=("$name")
    file=docs/images/$name
    if [ ! -f "$file" ]; then
      problems+=("$name is missing")
      continue
    fi
    size=$(identify -format '%w %h' "$file" 2>/dev/null)
    [ "$size" = "$width $height" ] || problems+=("$name is ${size:-unreadable}, the window it shows ${width} x ${height}")
    # The frame and the title bar: a few pixels beside the client area, some
    # twenty above it; a picture without them shows the window as no one sees it.
    frame=$((width - client_width)) title=$((height - client_height))
    ((frame >= 2 && frame <= 20 && title >= 15 && title <= 60)) ||
      problems+=("$name: ${width} x ${height} around a client area of ${client_width} x ${client_height} is no window frame")
  done < <(grep -vE '^(#|source )' "$manifest")
  ((${#listed[@]})) || problems+=("$manifest lists no picture")
  shown=$(grep -oE '\(images/[^)]+\)' docs/user-guide.md | sed -E 's/^\(images\/(.*)\)$/\1/' | LC_ALL=C sort -u)
  for name in $shown; do
    printf '%s\n' "${listed[@]}" | grep -qxF "$name" || problems+=("the guide shows images/$name, which is not one of the pictures")
  done
  for name in "${listed[@]}"; do
    grep -qxF "$name" <<<"$shown" || problems+=("the guide does not show $name")
  done
fi

if ((${#problems[@]})); then
  for p in "${problems[@]}"; do echo "guide pictures: $p"; done
  echo "guide pictures: run scripts/refresh-guide-images.sh and commit docs/images"
  exit 1
fi
echo "guide pictures: ok (${#listed[@]} pictures, made from these sources)"
