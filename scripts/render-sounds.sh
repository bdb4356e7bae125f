#!/usr/bin/env bash
# Renders the program's recordings from their generator: the background music
# as MP3 (MPEG-1 Layer III, 44,100 Hz, stereo, 192 kbit/s) and the completion
# sound as 16-bit stereo PCM WAVE. The results are kept in the repository, so
# only a change to the generator needs this script (Python 3 and the host's
# FFmpeg with libmp3lame).
set -euo pipefail
cd "$(dirname "$0")/.." || exit 1
out=resources/sounds
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 "$out/make_sounds.py" "$work"
# -bitexact keeps the encoder's version out of the file, so an unchanged
# generator gives unchanged bytes.
ffmpeg -v error -y -i "$work/music.wav" -map_metadata -1 -c:a libmp3lame -b:a 192k -ar 44100 -ac 2 \
  -bitexact -id3v2_version 3 "$out/music.mp3"
cp "$work/fx.wav" "$out/fx.wav"
ls -l "$out/music.mp3" "$out/fx.wav"
