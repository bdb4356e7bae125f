#!/usr/bin/env bash
# usage: scripts/test-tools.sh FETCHED-FOLDER
# Prints the folder the Windows tests take FFmpeg from: beside the fetched
# tools, copies of them whose sections Wine maps from the file instead of
# reading them in at every start (scripts/page-aligned-copy.py). The tests
# start these tools hundreds of times; the copies run the same code and halve
# what each start costs. Made again whenever a copy no longer matches what
# was made from the fetched tools; when a tool cannot be copied that way, the
# fetched folder itself is printed. The program's own run (scripts/run.sh)
# and the release package's check use the fetched tools as they are.
set -euo pipefail
fetched=$(realpath "$1")
mapped=$fetched-mapped
here=$(dirname "$0")
mkdir -p "$mapped"
for tool in ffmpeg64.exe ffprobe.exe; do
  # The copy's hash is kept beside the fetched tool's: both must still hold.
  if ! (cd "$mapped" && cmp -s "$fetched/$tool.sha256" "$tool.source.sha256" &&
        sha256sum --status -c "$tool.sha256" 2>/dev/null); then
    rm -f "$mapped/$tool" "$mapped/$tool.sha256" "$mapped/$tool.source.sha256"
    if ! python3 "$here/page-aligned-copy.py" "$fetched/$tool" "$mapped/$tool.part"; then
      rm -f "$mapped/$tool.part"
      echo "$fetched"
      exit 0
    fi
    chmod 755 "$mapped/$tool.part"
    mv -f "$mapped/$tool.part" "$mapped/$tool"
    (cd "$mapped" && sha256sum "$tool" >"$tool.sha256")
    cp "$fetched/$tool.sha256" "$mapped/$tool.source.sha256"
  fi
done
echo "$mapped"
