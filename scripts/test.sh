#!/usr/bin/env bash
# Builds all three presets and runs every test: the native unit tests, then the
# Windows tests under wine64 inside Xvfb with a fresh prefix in the build tree
# and a PulseAudio daemon of their own, then the release package's checks.
# The builds that no test waits for (win32, the package twice) run meanwhile,
# at the lowest priority: the Windows tests wait on Wine, windows and FFmpeg
# for much of their time, and those builds take only what they leave.
# Ends with one summary line and a non-zero exit status when anything failed.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
root=$PWD
source scripts/wine-common.sh
source scripts/junit.sh
source tests/wine_slot.sh

ffmpeg_dir=$(scripts/setup.sh | tail -n 1) || { echo "Summary: 0 passed, 1 failed (setup)"; exit 1; }
# The Windows tests' FFmpeg: the same tools, laid out for Wine to map them.
test_tools_dir=$(scripts/test-tools.sh "$ffmpeg_dir") || { echo "Summary: 0 passed, 1 failed (test tools)"; exit 1; }

passed=0
failed=0
problems=()
started=$SECONDS
phase() { printf '== [%d:%02d] %s\n' $(((SECONDS - started) / 60)) $(((SECONDS - started) % 60)) "$*"; }
count_junit() {  # adds the counts of a CTest JUnit file to the totals; what the tests are called
  local good bad
  good=$(junit_passed_names "$1" | wc -l)
  bad=$(junit_failed_names "$1" | wc -l)
  if ((good + bad == 0)); then failed=$((failed + 1)); problems+=("$2: no test ran"); return; fi
  passed=$((passed + good))
  failed=$((failed + bad))
  ((bad == 0)) || problems+=("$2: $bad failed")
}
build() {  # preset
  phase "build $1"
  if ! { cmake --preset "$1" >/dev/null && cmake --build --preset "$1"; } >"build/build-$1.log" 2>&1; then
    tail -n 40 "build/build-$1.log"
    failed=$((failed + 1)); problems+=("build $1 failed (build/build-$1.log)")
    return 1
  fi
}

# The Windows tests run side by side: most of their time is spent waiting for
# Wine, windows and FFmpeg, not computing. Those that must not overlap hold a
# CTest resource lock or run alone (tests/win and tests/e2e CMakeLists.txt).
windows_jobs=${TAVI_TEST_JOBS:-6}

# A failing test's own output is shown in full as it ends; passing ones get one
# line. The counts and names come from the JUnit file, not from this text.
run_windows_tests() {  # log file, JUnit file, parallel jobs, extra ctest arguments
  local log=$1 junit=$2 jobs=$3
  shift 3
  rm -f "$junit"
  with_virtual_display ctest --preset win64 -j "$jobs" --output-junit "$junit" "$@" 2>&1 |
    tee "$log" |
    awk '/Test +#/ { failing = /\*\*\*/; print; next } /tests passed|tests failed/ { failing = 0 } failing || /tests passed|FAILED/'
  # The run's prefix and the copies that the end-to-end tests made of it.
  local prefix
  for prefix in "$WINEPREFIX" "$WINEPREFIX"-slot*; do
    [[ -d $prefix && $prefix =~ (prefix|-slot[0-9]+)$ ]] && { WINEPREFIX=$prefix wineserver -k 2>/dev/null || true; }
  done
  stop_wine_slots "$WINEPREFIX"
}

# The builds in the background: their logs and exit statuses in build/.
background_builds() {
  { cmake --preset win32 >/dev/null && cmake --build --preset win32; } >build/build-win32.log 2>&1
  echo $? >build/build-win32.status
  scripts/test-package.sh builds >build/package-builds.log 2>&1
  echo $? >build/package-builds.status
}
background=

mkdir -p build
rm -f build/native-tests.{log,xml} build/win64-tests.{log,xml} build/win64-rerun.{log,xml} \
  build/build-win32.status build/package-builds.status
phase "include check"
if scripts/check-includes.sh; then passed=$((passed + 1)); else failed=$((failed + 1)); problems+=("include check: an include points up the layers"); fi
build native && {
  phase "native tests"
  ctest --preset native -j 2 --output-junit "$root/build/native-tests.xml" 2>&1 | tee build/native-tests.log | tail -n 3
  count_junit build/native-tests.xml "native tests"
}
build win64 && {
  phase "win32 build and the package's two builds, in the background"
  nice -n 19 bash -c "$(declare -f background_builds); background_builds" &
  background=$!
  phase "Windows tests under wine64"
  fresh_wine_prefix "$root/build/win64/wineprefix" || problems+=("no fresh Wine prefix")
  # The copies the tests run in, made now while nothing runs in the prefix: a
  # copy taken while the tests use it can miss most of its registry. Slot 3 is
  # the start-ups' at other scalings, slot 6 the full disk's; the others are
  # the pool of tests/wine_prefixes.json.
  for slot in 3 6 $(grep -oE '"id": "[0-9]+"' tests/wine_prefixes.json | grep -oE '[0-9]+'); do
    tests/copy_wine_prefix.sh "$WINEPREFIX" "$WINEPREFIX-slot$slot" || problems+=("the copy $slot of the Wine prefix could not be made")
  done
  # The music and sound tests play into a null sink and record its monitor;
  # one run of the window tests goes without any server (CTest sets that).
  start_sound_server "$root/build/pulse" || problems+=("no sound server: the music and sound tests cannot pass")
  trap stop_sound_server EXIT
  export TAVI_FFMPEG_DIR
  TAVI_FFMPEG_DIR=$(windows_path "$test_tools_dir")
  run_windows_tests build/win64-tests.log "$root/build/win64-tests.xml" "$windows_jobs"
  count_junit build/win64-tests.xml "Windows tests"
  mapfile -t failed_once < <(junit_failed_names build/win64-tests.xml)
  if ((${#failed_once[@]})); then
    # Wine now and then fails a process start of its own; a test that passes when
    # run once more, alone, is named below, one that fails twice fails the run.
    phase "the failed Windows tests once more"
    run_windows_tests build/win64-rerun.log "$root/build/win64-rerun.xml" 1 --rerun-failed
    mapfile -t passed_again < <(junit_passed_names build/win64-rerun.xml)
    if ((${#passed_again[@]})); then
      passed=$((passed + ${#passed_again[@]})); failed=$((failed - ${#passed_again[@]}))
      kept=()
      for p in "${problems[@]}"; do [[ $p == "Windows tests: "* ]] || kept+=("$p"); done
      problems=("${kept[@]}")
      for name in "${passed_again[@]}"; do problems+=("passed only when run again: $name"); done
      twice=$((${#failed_once[@]} - ${#passed_again[@]}))
      ((twice == 0)) || problems+=("Windows tests: $twice failed twice, see above")
    fi
  fi
  stop_sound_server
  # Screenshots the tests saved: the main window, the intro's phases, a batch.
  for shot in build/win64/artifacts/*.bmp; do
    [ -f "$shot" ] && convert "$shot" "${shot%.bmp}.png" && rm -f "$shot"
  done
  [ -f build/win64/artifacts/main_window.png ] && echo "screenshots: build/win64/artifacts/ (main_window.png and others)"
}

# The background builds' results; without the win64 build they run now.
if [ -n "$background" ]; then
  phase "waiting for the background builds"
  wait "$background"
else
  background_builds
fi
if [ "$(cat build/build-win32.status 2>/dev/null)" = 0 ]; then
  echo "build win32: ok"
else
  tail -n 40 build/build-win32.log
  failed=$((failed + 1)); problems+=("build win32 failed (build/build-win32.log)")
fi

# --- The release: the win64 package built twice, unpacked and run, and the
# user guide's pictures against the sources they show. One count each.
phase "release package"
sed 's/^/  /' build/package-builds.log
if [ "$(cat build/package-builds.status 2>/dev/null)" = 0 ] && scripts/test-package.sh run; then passed=$((passed + 1)); else
  failed=$((failed + 1)); problems+=("release package: see above (logs in build/package-test)")
fi
phase "user guide pictures"
if scripts/check-guide-images.sh; then passed=$((passed + 1)); else
  failed=$((failed + 1)); problems+=("user guide pictures: see above")
fi
# --- end of the release checks

# The failing tests' output once more at the end, where a short tail shows it.
for junit in build/native-tests.xml build/win64-tests.xml; do
  mapfile -t failing < <(junit_failed_names "$junit")
  ((${#failing[@]})) || continue
  echo "== output of the failing tests ($junit)"
  for name in "${failing[@]}"; do
    echo "---- $name"
    junit_output "$junit" "$name"
  done
done
for p in "${problems[@]}"; do echo "problem: $p"; done
phase "done"
echo "Summary: $passed passed, $failed failed"
((failed == 0))
