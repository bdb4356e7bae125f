#!/usr/bin/env bash
# Fails when a file under src/ includes from a folder above its own. The layers,
# bottom up: base; settings; tools; capture, transcode and presentation (side by
# side, none includes another); ui; app. A folder may include its own files and
# those of any layer below it.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1

rank() {
  case $1 in
    base) echo 0 ;;
    settings) echo 1 ;;
    tools) echo 2 ;;
    capture | transcode | presentation) echo 3 ;;
    ui) echo 4 ;;
    app) echo 5 ;;
    *) echo -1 ;;
  esac
}

bad=0
while IFS= read -r hit; do
  file=${hit%%:*}
  from=${file#src/}
  from=${from%%/*}
  to=$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"${hit#*:}")
  [ "$from" = "$to" ] && continue
  from_rank=$(rank "$from")
  to_rank=$(rank "$to")
  if ((from_rank < 0 || to_rank < 0)); then
    echo "include check: $hit: folder outside the known layers" >&2
    bad=1
  elif ((to_rank >= from_rank)); then
    echo "include check: $hit: $from may not include from $to" >&2
    bad=1
  fi
done < <(grep -rnE '^\s*#\s*include\s+"[^/"]+/' src)

((bad == 0)) && echo "include check: every include points down the layers"
exit $bad
