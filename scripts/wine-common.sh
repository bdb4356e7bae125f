# Shared by the run and test scripts: the wine64 loader and a prefix of our own.
WINE64=/usr/lib/wine/wine64
export HOME=${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# Makes a fresh prefix at $1 and waits until it is ready.
init_wine_prefix() {
  export WINEPREFIX=$1
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  "$WINE64" wineboot -i >/dev/null 2>&1 || true
  wineserver -w 2>/dev/null || true
}

# A Linux path as Windows programs under Wine see it (drive Z: is /).
windows_path() { printf 'Z:%s' "$(realpath -m "$1" | tr '/' '\\')"; }
