#!/usr/bin/env bash
# Builds the program and runs it in a demo base folder under wine64: the
# program, the real FFmpeg tools in ffmpeg\, the stand-in emulator in UNREAL\,
# and the capture and transcode folders. With a display the window opens there
# until it is closed; without one the program runs under Xvfb for a few
# seconds and a screenshot of the window is saved and its path printed. The
# music plays on the desktop's sound server, or into a silent one of our own.
set -euo pipefail
cd "$(dirname "$0")/.." || exit 1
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

# The music needs a sound server: the desktop's when one runs, else a daemon
# of our own with a silent output, so the program still finds a wave-out
# device and plays.
if [ -z "${PULSE_SERVER:-}" ] && [ ! -S "${XDG_RUNTIME_DIR:-/nonexistent}/pulse/native" ] &&
  ! pulseaudio --check 2>/dev/null; then
  echo "== no sound server: starting one with a silent output"
  start_sound_server "$root/build/pulse-demo" || true
  trap stop_sound_server EXIT
fi

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  echo "== starting Tavimorunder (close its window to end)"
  cd "$demo" && "$WINE64" Tavimorunder.exe
  exit
fi

shot=$root/build/demo-screenshot.png
seconds=${TAVI_DEMO_SECONDS:-8}
echo "== no display: running under Xvfb for $seconds s"
with_virtual_display bash -c '
  cd "$1" && "$2" Tavimorunder.exe & program=$!
  sleep "$3"
  xwd -root -silent | convert xwd:- -crop 640x480+0+0 +repage "$4"
  # Closed as a user would, so the program closes its music player first
  # (Wine crashes when a program ends with it open); killed only when it does not end.
  "$2" taskkill /im Tavimorunder.exe >/dev/null 2>&1
  for _ in 1 2 3 4 5 6 7 8 9 10; do kill -0 "$program" 2>/dev/null || break; sleep 0.5; done
  wineserver -k' _ "$demo" "$WINE64" "$seconds" "$shot"
echo "screenshot: $shot"
