# shellcheck shell=bash
# Sourced by scripts/wine-common.sh and tests/wine_slot.sh.

# A PulseAudio daemon of our own, for Wine's sound driver: one null sink
# "auto_null", whose monitor is the default source, and a socket in folder $1.
# PULSE_SERVER sends Wine's programs there and nowhere else, so a run hears
# only itself and never a desktop's sound. A daemon that already serves that
# folder is used as it is; SOUND_SERVER_STARTED says whether this call started one.
SOUND_SERVER_STARTED=
start_sound_server() {
  local dir=$1
  mkdir -p "$dir" && chmod 700 "$dir"
  export PULSE_RUNTIME_PATH=$dir PULSE_SERVER=unix:$dir/native
  # Asked through its socket: a daemon that was killed can leave a pid file
  # that still looks alive.
  if ! pactl info >/dev/null 2>&1; then
    rm -f "$dir/native" "$dir/pid"
    # As root the daemon warns that it is not meant for root, and runs all the same.
    pulseaudio --daemonize=yes --exit-idle-time=-1 --use-pid-file=yes -n \
      --load="module-null-sink sink_name=auto_null" \
      --load="module-native-protocol-unix socket=$dir/native auth-anonymous=1" 2>&1 |
      { grep -v "not intended to be run as root" >&2 || true; }
    SOUND_SERVER_STARTED=1
  fi
  # Only this daemon's own sink and source exist; naming them keeps it so.
  if ! pactl set-default-sink auto_null 2>/dev/null || ! pactl set-default-source auto_null.monitor 2>/dev/null; then
    echo "no sound server at $dir: the programs under Wine find no wave-out device" >&2
    return 1
  fi
}

# Stops the daemon that start_sound_server started, and nothing else.
stop_sound_server() {
  [ -n "$SOUND_SERVER_STARTED" ] && pulseaudio --kill 2>/dev/null
  SOUND_SERVER_STARTED=
  return 0
}
