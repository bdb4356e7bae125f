#!/usr/bin/env bash
# Builds the program and runs it in a demo base folder under wine64: the
# program, the real FFmpeg tools in ffmpeg\, the stand-in emulator in UNREAL\,
# and the capture and transcode folders. With a display the window opens there
# until it is closed; without one the program runs under Xvfb for a few
# seconds and a screenshot of the window is saved and its path printed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source scripts/wine-common.sh

ffmpeg_dir=$(scripts/setup.sh | tail -n 1)
echo "== build win64"
cmake --preset win64 >/dev/null
cmake --build --preset win64 --target Tavimorunder Unreal >build/run-build.log 2>&1 || {
  tail -n 40 build/run-build.log
  exit 1
}

demo=${TAVI_DEMO_DIR:-$root/build/demo}
echo "== demo folder $demo"
mkdir -p "$demo"/{ffmpeg,UNREAL,capture_video,transcode_video}
cp build/win64/bin/Tavimorunder.exe "$demo/"
cp build/win64/bin/Unreal.exe "$demo/UNREAL/"
cp -n "$ffmpeg_dir/ffmpeg64.exe" "$ffmpeg_dir/ffprobe.exe" "$demo/ffmpeg/" 2>/dev/null || true
# The NVENC probe encodes a still picture; any picture FFmpeg reads will do.
[ -s "$demo/ffmpeg/cuda.jpg" ] || ffmpeg -v error -f lavfi -i testsrc=size=320x240 -frames:v 1 "$demo/ffmpeg/cuda.jpg"

export WINEPREFIX=${TAVI_WINEPREFIX:-$root/build/wineprefix-demo}
[ -f "$WINEPREFIX/system.reg" ] || { echo "== preparing the Wine prefix (first run only)"; init_wine_prefix "$WINEPREFIX"; }

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  echo "== starting Tavimorunder (close its window to end)"
  cd "$demo" && exec "$WINE64" Tavimorunder.exe
fi

shot=$root/build/demo-screenshot.png
seconds=${TAVI_DEMO_SECONDS:-8}
echo "== no display: running under Xvfb for $seconds s"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  cd "$1" && "$2" Tavimorunder.exe & sleep "$3"
  xwd -root -silent | convert xwd:- -crop 640x480+0+0 +repage "$4"
  wineserver -k' _ "$demo" "$WINE64" "$seconds" "$shot"
echo "screenshot: $shot"
