# shellcheck shell=bash
# Sourced by run_under_wine.sh and the test command. A slot is a copy of the
# run's Wine prefix, "$main-slotN", with an X server and a sound server of its
# own that live as long as the run: a test that holds the slot sees no other
# test's windows, keyboard focus or music, so tests that read the screen, type
# into the foreground window or record the sound need not run alone.

# Makes slot N of the prefix $1 ready and points WINEPREFIX, DISPLAY,
# XAUTHORITY and PULSE_SERVER at it.
prepare_wine_slot() {  # main-prefix slot
  local main=$1 own=$1-slot$2
  # One caller at a time per slot: a test that waits here holds the slot already.
  exec 9>"$own.lock"
  flock 9
  "$(dirname "${BASH_SOURCE[0]}")/copy_wine_prefix.sh" "$main" "$own" || { exec 9>&-; return 1; }
  start_slot_display "$own" && start_slot_sound "$own"
  local status=$?
  exec 9>&-
  export WINEPREFIX=$own
  return $status
}

# An Xvfb with the screen every test run gets (scripts/wine-common.sh), on a
# display number it picks itself, readable only with the slot's cookie.
start_slot_display() {  # slot prefix
  local own=$1 number pid
  export XAUTHORITY=$own.xauth
  if read -r number pid 2>/dev/null <"$own.display" && kill -0 "$pid" 2>/dev/null &&
    DISPLAY=:$number xdpyinfo >/dev/null 2>&1; then
    export DISPLAY=:$number
    return 0
  fi
  # A cookie for any display number (family "wild", empty address and number),
  # since the number is known only once the server runs.
  { printf '\xff\xff\x00\x00\x00\x00\x00\x12MIT-MAGIC-COOKIE-1\x00\x10'; head -c 16 /dev/urandom; } >"$own.xauth"
  rm -f "$own.display-number"
  setsid Xvfb -displayfd 8 -screen 0 1280x1024x24 -nolisten tcp -auth "$own.xauth" \
    8>"$own.display-number" 9>&- </dev/null >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 1 100); do
    number=$(cat "$own.display-number" 2>/dev/null)
    [ -n "$number" ] && DISPLAY=:$number xdpyinfo >/dev/null 2>&1 && break
    number=
    sleep 0.1
  done
  [ -n "$number" ] || { echo "no X server for $own" >&2; kill "$pid" 2>/dev/null; return 1; }
  echo "$number $pid" >"$own.display"
  export DISPLAY=:$number
}

start_slot_sound() {  # slot prefix
  # shellcheck source=../scripts/sound-server.sh
  source "$(dirname "${BASH_SOURCE[0]}")/../scripts/sound-server.sh"
  start_sound_server "$1.pulse" 9>&-
}

# Ends the X and sound servers of every slot of the prefix $1.
stop_wine_slots() {  # main-prefix
  local own number pid
  for own in "$1"-slot*; do
    [[ $own =~ -slot[0-9]+$ ]] || continue
    if read -r number pid 2>/dev/null <"$own.display"; then kill "$pid" 2>/dev/null; fi
    rm -f "$own.display"
    [ -S "$own.pulse/native" ] && PULSE_RUNTIME_PATH=$own.pulse PULSE_SERVER=unix:$own.pulse/native pulseaudio --kill 2>/dev/null
  done
  return 0
}
