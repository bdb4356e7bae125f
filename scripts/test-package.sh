#!/usr/bin/env bash
# Checks the win64 release package as a user gets it:
#  - two package builds from the same sources, the second in a fresh build
#    tree, give the same bytes;
#  - the zip holds exactly the program, the guide, the credits, the SHA-256
#    list (which matches) and the four folders;
#  - unpacked into a fresh folder, with the real FFmpeg in ffmpeg and the
#    stand-in emulator in UNREAL, the program shows its window with the
#    application icon (as the desktop sees it: the window's X icon property)
#    and transcodes a captured clip.
# Needs the win64 build (the package checker and the stand-in emulator).
#
#   scripts/test-package.sh          all of it
#   scripts/test-package.sh builds   the two builds and the zip's contents
#   scripts/test-package.sh run      the unpacked program, after "builds"
#
# scripts/test.sh runs the builds while the Windows tests run (they need no
# Wine) and the rest after them. Ends with "package: ok" or the failed
# checks, and a non-zero status on failure.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
root=$PWD
source scripts/wine-common.sh

phase=${1:-all}
case $phase in all | builds | run) ;; *) echo "usage: $0 [builds|run]" >&2; exit 2 ;; esac
ffmpeg_dir=$(scripts/setup.sh | tail -n 1) || exit 1
work=$root/build/package-test
failures=0
check() {  # status description
  if [ "$1" -eq 0 ]; then echo "ok: $2"; else echo "FAILED: $2"; failures=$((failures + 1)); fi
}
finish() {
  if ((failures)); then
    echo "package: $failures check(s) failed (logs in $work)"
    exit 1
  fi
  echo "package: ok"
  exit 0
}
zip_of_first_build() { ls "$work"/first/Tavimorunder-*-win64.zip 2>/dev/null | head -n 1; }

if [ "$phase" != run ]; then
rm -rf "$work"
mkdir -p "$work"

echo "== package twice"
TAVI_DIST_DIR=$work/first scripts/package.sh win64 >"$work/package-first.log" 2>&1
check $? "the first package build"
TAVI_PACKAGE_BUILD_DIR=$work/build-again TAVI_DIST_DIR=$work/second scripts/package.sh win64 \
  >"$work/package-second.log" 2>&1
check $? "the second package build, in a fresh build tree"
zip=$(zip_of_first_build)
[ -n "$zip" ] || { cat "$work/package-first.log"; echo "FAILED: no package"; exit 1; }
cmp -s "$zip" "$work/second/$(basename "$zip")"
check $? "both builds give the same bytes ($(basename "$zip"), $(stat -c %s "$zip") bytes)"

echo "== unpack"
folder=$work/unpacked
mkdir -p "$folder"
unzip -q "$zip" -d "$folder"
expected=$'Credits.txt\nSHA256SUMS.txt\nTavimorunder guide.html\nTavimorunder.exe\nUNREAL/\nUNREAL/Put the emulator here.txt\ncapture_video/\nffmpeg/\nffmpeg/Put FFmpeg here.txt\ntranscode_video/'
[ "$(zipinfo -1 "$zip")" = "$expected" ]
check $? "the zip holds the program, the guide, the credits, the list and the four folders"
(cd "$folder" && sha256sum --quiet -c SHA256SUMS.txt)
check $? "every file matches the SHA-256 list"
[ "$phase" = builds ] && finish
fi

zip=$(zip_of_first_build)
folder=$work/unpacked
[ -n "$zip" ] && [ -d "$folder" ] || { echo "FAILED: no unpacked package (run the builds first)"; exit 1; }
cmake --preset win64 >/dev/null &&
  cmake --build --preset win64 --target tavi_package_check Unreal >"$work/build-win64.log" 2>&1 ||
  { tail -n 30 "$work/build-win64.log"; echo "FAILED: the win64 build of the package checker"; exit 1; }

rm -rf "$folder"/transcode_video/* "$folder"/capture_video/*  # a run before this one's
# What the user adds: FFmpeg, the emulator and a captured clip; quick encoder
# settings so the check stays short (the package's own defaults are 8K H.265).
cp "$ffmpeg_dir/ffmpeg64.exe" "$ffmpeg_dir/ffprobe.exe" "$folder/ffmpeg/"
cp build/win64/bin/Unreal.exe "$folder/UNREAL/"
ffmpeg -v error -f lavfi -i testsrc=size=320x240:rate=25 -f lavfi -i sine=frequency=440:sample_rate=48000 \
  -t 2 -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -shortest "$folder/capture_video/clip.mp4"
printf '%s\r\n' '[RESOLUTION]' 'transcode=0' '[CODEC]' 'transcode=0' '[CODECS_TRANSCODE]' \
  'x264=-c:v libx264 -preset ultrafast -pix_fmt yuv420p -r 25' >"$folder/tavimorunder.ini"

echo "== run the unpacked program"
export WINEPREFIX=${TAVI_PACKAGE_WINEPREFIX:-$root/build/package-test-wineprefix}
[ -f "$WINEPREFIX/system.reg" ] || fresh_wine_prefix "$WINEPREFIX"
handshake=$work/handshake
mkdir -p "$handshake"
# The checker waits (bounded) for icon.txt once it has seen the window; a
# checker that hangs all the same is ended after 400 s. Meanwhile the icon is
# read as the desktop gets it: Wine hands the window class's icon to X as the
# window's _NET_WM_ICON, compared here with the 32 px picture of our .ico.
with_virtual_display bash -c '
  timeout 400 "$1" "$2" "$3" "$4" >"$6/checker.log" 2>&1 & checker=$!
  for _ in $(seq 1 600); do [ -f "$5/window.txt" ] || ! kill -0 $checker 2>/dev/null && break; sleep 0.2; done
  if [ -f "$5/window.txt" ]; then
    id=$(xwininfo -root -tree | grep -m 1 -E "\"Tavimorunder [0-9.]+ \((64|32) bit\)\"" | awk "{print \$1}")
    if [ -n "$id" ]; then
      xprop -id "$id" -notype 32c _NET_WM_ICON | python3 scripts/compare-window-icon.py resources/artwork/app_icon.ico 32
    else
      echo "no X window with the caption of the program"; false
    fi >"$6/icon.log" 2>&1
    echo $? >"$6/icon.status"
    touch "$5/icon.txt"
  fi
  wait $checker; echo $? >"$6/checker.status"
  wineserver -k 2>/dev/null || true' _ "$WINE64" build/win64/bin/tavi_package_check.exe "$(windows_path "$folder")" \
  "$(windows_path "$handshake")" "$handshake" "$work"
# The checker's own lines; FFmpeg's console output is in the log.
grep -E '^(ok|FAILED|output|package check):' "$work/checker.log" | sed 's/^/  /'
check "$(cat "$work/checker.status" 2>/dev/null || echo 1)" "the unpacked program ran as the checker expected"
sed 's/^/  /' "$work/icon.log" 2>/dev/null
check "$(cat "$work/icon.status" 2>/dev/null || echo 1)" "its window shows the application icon"
video=$(ls "$folder"/transcode_video/clip_*_Uptime_*sec.mp4 2>/dev/null | head -n 1)
[ -n "$video" ] && [ "$(ffprobe -v error -select_streams v:0 -show_entries stream=width,height -of csv=p=0 "$video")" = "960,720" ]
check $? "the transcoded clip is the 4:3 clip at 720 lines (960 x 720)"

finish
