#!/usr/bin/env bash
# Takes the user guide's pictures (docs/images) of the real program under
# wine64 in Xvfb: the window as a new user first sees it, with numbered
# callouts on its controls; the window on a computer with NVENC (a stand-in
# encoder plays the graphics card); the closing box of a batch with a failed
# file. Wine draws the title bars and frames itself here, as Windows does,
# since Xvfb has no window manager, and uses its own Tahoma.
#
# docs/images/pictures.txt records each picture's size and the hash of the
# sources that draw the window; scripts/check-guide-images.sh (part of the
# test command) fails when they no longer match. Run this after changing how
# the window looks, and commit the pictures.
set -euo pipefail
cd "$(dirname "$0")/.." || exit 1
root=$PWD
source scripts/wine-common.sh

ffmpeg_dir=$(scripts/setup.sh | tail -n 1)
callout_font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
[ -f "$callout_font" ] || scripts/apt-install.sh refresh-guide-images fonts-dejavu-core

work=$root/build/guide-pictures
rm -rf "$work"
mkdir -p "$work"
echo "== build win64"
cmake --preset win64 >/dev/null
cmake --build --preset win64 --target tavi_guide_pictures >"$work/build.log" 2>&1 || { tail -n 40 "$work/build.log"; exit 1; }

echo "== take the pictures"
export WINEPREFIX=$root/build/guide-wineprefix
init_wine_prefix "$WINEPREFIX"
# Wine draws the frame and the title bar (with the window's icon) itself; the
# buttons' symbols there come from Wine's Marlett.
"$WINE64" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
wineserver -w
export TAVI_FFMPEG_DIR
TAVI_FFMPEG_DIR=$(windows_path "$ffmpeg_dir")
# The scenes are laid out where a user might unpack the program.
status=0
with_virtual_display timeout 600 "$WINE64" build/win64/bin/tavi_guide_pictures.exe \
  'C:\Tavimorunder' "$(windows_path "$work")" >"$work/pictures.log" 2>&1 || status=$?
wineserver -k 2>/dev/null || true
grep -E '^(ok|FAILED|guide pictures):' "$work/pictures.log" | sed 's/^/  /'
((status == 0)) || { echo "refresh-guide-images: the scenes failed (log: $work/pictures.log)" >&2; exit 1; }

echo "== callouts and PNG files"
# Each callout: its number, the caption of the control it marks, and where
# the marker sits: left of the control's left edge (left), on it (edge),
# inside its right end (end: a control that starts at the window's edge and
# ends past its caption), or right of its end (after); all at the height of
# the control's first line.
callouts=(
  "1|Control keys in UnrealTSL|after"
  "2|START UnrealTSL|left"
  "3|Transcode captured video|left"
  "4|Skip captures already transcoded|end"
  "5|Do nothing|after"
  "6|NVIDIA NVENC NOT detected|left"
  "7|Resolution for capture|edge"
  "8|Codec for capture|edge"
  "9|Resolution for transcode|edge"
  "10|Codec for transcode|edge"
  "11|Tape settings|edge"
  "12|Stereo Preset|edge"
  "13|Capture Effect|edge"
  "14|Transcode Effect|edge"
  "15|Music mute|left"
  "16|https://example.org/tavimorunder|left"
)
draw=()
for callout in "${callouts[@]}"; do
  IFS='|' read -r number caption place <<<"$callout"
  read -r x y w _ < <(awk -v caption="$caption" '$1 == "control" && $2 == "window" {
      text = $0; for (i = 1; i <= 6; ++i) sub(/^[^ ]+ /, "", text)
      if (text == caption) { print $3, $4, $5, $6; exit } }' "$work/pictures.txt")
  [ -n "${x:-}" ] || { echo "refresh-guide-images: no control \"$caption\" in the window" >&2; exit 1; }
  cy=$((y + 7))
  case $place in
    after) cx=$((x + w + 12)) ;;
    edge) cx=$x ;;
    end) cx=$((x + w - 6)) ;;
    left) cx=$((x - 11)) ;;
  esac
  # A red disc with a white rim and the number in white, centred on (cx, cy).
  offset=$(( ${#number} == 1 ? 3 : 7 ))
  draw+=(-fill '#c62828' -stroke white -strokewidth 1.5 -draw "circle $cx,$cy $((cx + 9)),$cy"
    -fill white -stroke none -draw "text $((cx - offset)),$((cy + 4)) '$number'")
  x=""
done

mkdir -p docs/images
rm -f docs/images/*.png
{
  echo "# The user guide's pictures: name, width and height, and the client area's"
  echo "# width and height of the window they show. Written by"
  echo "# scripts/refresh-guide-images.sh from the sources whose hash is below;"
  echo "# scripts/check-guide-images.sh compares."
  echo "source $(scripts/check-guide-images.sh --source-hash)"
} >"$work/manifest.txt"
while read -r kind file width height client_width client_height; do
  [ "$kind" = picture ] || continue
  name=${file%.bmp}
  if [ "$name" = window ]; then
    convert "$work/$file" -font "$callout_font" -pointsize 11 "${draw[@]}" -strip "PNG24:docs/images/$name.png"
  else
    convert "$work/$file" -strip "PNG24:docs/images/$name.png"
  fi
  echo "$name.png $width $height $client_width $client_height" >>"$work/manifest.txt"
done <"$work/pictures.txt"
cp "$work/manifest.txt" docs/images/pictures.txt
ls -l docs/images
scripts/check-guide-images.sh
