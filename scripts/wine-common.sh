# shellcheck shell=bash
# Shared by the run and test scripts: the wine64 loader and a prefix of our own.
WINE64=/usr/lib/wine/wine64
export HOME=${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}
export WINEDEBUG=-all
# Wine's bus drivers for game controllers and USB devices are left unloaded:
# nothing here uses them, and their driver host (winedevice.exe) keeps a
# thread busy, about 2 % of a core for every prefix that runs a program.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winebus.sys,wineusb.sys,winehid.sys,hidclass.sys=d"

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

# Makes $1 a fresh prefix as init_wine_prefix does, by copying one made for
# this version of Wine and kept in the build tree: Wine takes half a minute
# to make a prefix, a copy some seconds. Nothing ever runs in the kept one.
fresh_wine_prefix() {  # prefix
  local root template
  root=$(dirname "${BASH_SOURCE[0]}")/..
  template=$(realpath -m "$root/build/wine-template-$("$WINE64" --version | tr -c 'A-Za-z0-9.-' _)")
  if [ ! -f "$template/.made" ]; then
    (init_wine_prefix "$template.part") || return 1
    rm -rf "$template" && mv "$template.part" "$template" && touch "$template/.made" || return 1
  fi
  rm -rf "$1"
  cp -a "$template" "$1" && rm -f "$1/.made" || return 1
  # A copy's age is the copy's: copies taken of it for tests see it as new.
  touch "$1/.update-timestamp"
  export WINEPREFIX=$1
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

# The sound server the tests and the demo play into.
# shellcheck source=sound-server.sh
source "$(dirname "${BASH_SOURCE[0]}")/sound-server.sh"
