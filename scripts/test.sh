#!/usr/bin/env bash
# Builds all three presets and runs every test: the native unit tests, then the
# Windows tests under wine64 inside Xvfb with a fresh prefix in the build tree
# and a PulseAudio daemon of their own.
# Ends with one summary line and a non-zero exit status when anything failed.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source scripts/wine-common.sh

ffmpeg_dir=$(scripts/setup.sh | tail -n 1) || { echo "Summary: 0 passed, 1 failed (setup)"; exit 1; }

passed=0
failed=0
problems=()
count_ctest() {  # adds the counts of a ctest log to the totals
  local line
  line=$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$1" | tail -n 1)
  if [ -z "$line" ]; then failed=$((failed + 1)); problems+=("$2: no test ran"); return; fi
  local bad total
  bad=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")
  total=$(sed -E 's/.* failed out of ([0-9]+).*/\1/' <<<"$line")
  passed=$((passed + total - bad))
  failed=$((failed + bad))
  ((bad == 0)) || problems+=("$2: $bad failed")
}
build() {  # preset
  echo "== build $1"
  if ! { cmake --preset "$1" >/dev/null && cmake --build --preset "$1"; } >"build/build-$1.log" 2>&1; then
    tail -n 40 "build/build-$1.log"
    failed=$((failed + 1)); problems+=("build $1 failed (build/build-$1.log)")
    return 1
  fi
}

# A failing test's own output is shown in full; passing ones get one line.
run_windows_tests() {  # log file, extra ctest arguments
  local log=$1
  shift
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset win64 "$@" 2>&1 | tee "$log" |
    awk '/Test +#/ { failing = /\*\*\*/; print; next } /tests passed|tests failed/ { failing = 0 } failing || /tests passed|FAILED/'
  wineserver -k 2>/dev/null || true
}

mkdir -p build
rm -f build/native-tests.log build/win64-tests.log build/win64-rerun.log
echo "== include check"
if scripts/check-includes.sh; then passed=$((passed + 1)); else failed=$((failed + 1)); problems+=("include check: an include points up the layers"); fi
build native && {
  echo "== native tests"
  ctest --preset native 2>&1 | tee build/native-tests.log | tail -n 3
  count_ctest build/native-tests.log "native tests"
}
build win32
build win64 && {
  echo "== Windows tests under wine64"
  init_wine_prefix "$root/build/win64/wineprefix"
  # The music and sound tests play into a null sink and record its monitor;
  # one run of the window tests goes without any server (CTest sets that).
  start_sound_server "$root/build/pulse" || problems+=("no sound server: the music and sound tests cannot pass")
  trap stop_sound_server EXIT
  export TAVI_FFMPEG_DIR
  TAVI_FFMPEG_DIR=$(windows_path "$ffmpeg_dir")
  run_windows_tests build/win64-tests.log
  count_ctest build/win64-tests.log "Windows tests"
  if grep -q '\*\*\*' build/win64-tests.log; then
    # Wine now and then fails a process start of its own; a test that passes when
    # run once more is named below, one that fails twice fails the run.
    echo "== the failed Windows tests once more"
    run_windows_tests build/win64-rerun.log --rerun-failed
    again=$(grep -E 'Test +#.* Passed' build/win64-rerun.log | sed -E 's/.*Test +#[0-9]+: ([^ ]+).*/\1/')
    if [ -n "$again" ]; then
      n=$(wc -l <<<"$again")
      passed=$((passed + n)); failed=$((failed - n))
      kept=()
      for p in "${problems[@]}"; do [[ $p == "Windows tests: "* ]] || kept+=("$p"); done
      problems=("${kept[@]}")
      while read -r name; do problems+=("passed only when run again: $name"); done <<<"$again"
      ((failed == 0)) || problems+=("Windows tests: failed twice, see above")
    fi
  fi
  stop_sound_server
  # Screenshots the tests saved: the main window, the intro's phases, a batch.
  for shot in build/win64/artifacts/*.bmp; do
    [ -f "$shot" ] && convert "$shot" "${shot%.bmp}.png" && rm -f "$shot"
  done
  [ -f build/win64/artifacts/main_window.png ] && echo "screenshots: build/win64/artifacts/ (main_window.png and others)"
}

# --- The release: the win64 package built twice, unpacked and run, and the
# user guide's pictures against the sources they show. One count each.
echo "== release package"
if scripts/test-package.sh; then passed=$((passed + 1)); else
  failed=$((failed + 1)); problems+=("release package: see above (logs in build/package-test)")
fi
echo "== user guide pictures"
if scripts/check-guide-images.sh; then passed=$((passed + 1)); else
  failed=$((failed + 1)); problems+=("user guide pictures: see above")
fi
# --- end of the release checks

# The failing tests' output once more at the end, where a short tail shows it.
if [ -f build/win64-tests.log ] && grep -q '\*\*\*' build/win64-tests.log; then
  echo "== output of the failing Windows tests"
  awk '/Test +#/ { failing = /\*\*\*/; shown = 0 } /tests passed|tests failed/ { failing = 0 }
       failing && shown++ < 60' build/win64-tests.log
fi
for p in "${problems[@]}"; do echo "problem: $p"; done
echo "Summary: $passed passed, $failed failed"
((failed == 0))
