# shellcheck shell=bash
# Shared by the run and test scripts: the wine64 loader and a prefix of our own.
WINE64=/usr/lib/wine/wine64
export HOME=${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# Wine's own Tahoma (Debian's fonts-wine). Wine looks for it only in a
# prefix's Fonts folder; without it a request for "Tahoma" gets DejaVu Sans,
# about 9 % wider, and the window's captions clip.
WINE_TAHOMA_FONTS=(/usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf)

# Makes a fresh prefix at $1, with Wine's Tahoma, and waits until it is ready.
init_wine_prefix() {
  export WINEPREFIX=$1
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  "$WINE64" wineboot -i >/dev/null 2>&1 || true
  wineserver -w 2>/dev/null || true
  install_wine_tahoma
}

# Copies Wine's Tahoma into the prefix's Fonts folder; programs started from
# then on find it.
install_wine_tahoma() {
  local fonts=$WINEPREFIX/drive_c/windows/Fonts font
  mkdir -p "$fonts"
  for font in "${WINE_TAHOMA_FONTS[@]}"; do
    if [ ! -f "$font" ]; then
      echo "no $font (Debian package fonts-wine): captions are drawn in a wider font and clip" >&2
      return 1
    fi
    cp "$font" "$fonts/"
  done
}

# A Linux path as Windows programs under Wine see it (drive Z: is /).
windows_path() { printf 'Z:%s' "$(realpath -m "$1" | tr '/' '\\')"; }

# Runs a command on an X server of its own (Xvfb) that ends with it, and gives
# back the command's status. -a takes a free display number, so runs side by
# side never share a server; each script gets the same screen, so windows and
# their screenshots come out alike from all of them.
with_virtual_display() {  # command...
  xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
}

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
