#!/usr/bin/env bash
# Renders the program's pictures from their SVG sources in resources/artwork
# into the PNG files beside them, which the executable embeds, and the
# application icon into app_icon.ico. The rendered files are committed, so a
# build never needs this script: run it after changing an SVG.
#
# The PNG layout is part of what the program is tested against, so every file
# is checked after rendering: its size, 8 bits per channel, its colour type
# (6 = RGBA, 2 = RGB), and the mascots' top left pixel against their
# background colour, the frogs' corners against full transparency.
set -euo pipefail
cd "$(dirname "$0")/../resources/artwork" || exit 1

command -v rsvg-convert >/dev/null 2>&1 || ../../scripts/apt-install.sh render-artwork librsvg2-bin
command -v convert >/dev/null 2>&1 || { echo "render-artwork: ImageMagick's convert is missing" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name width height format; PNG32 writes RGBA even for an opaque picture,
# PNG24 plain RGB. Stripping drops the time stamps, so a re-render of an
# unchanged SVG gives the same bytes.
render() {
  local name=$1 width=$2 height=$3 format=$4
  rsvg-convert -w "$width" -h "$height" "$name.svg" -o "$work/$name.png"
  case $format in
    opaque-rgba) convert "$work/$name.png" -alpha off -alpha opaque -strip "PNG32:$name.png" ;;
    rgb) convert "$work/$name.png" -alpha off -strip "PNG24:$name.png" ;;
    rgba) convert "$work/$name.png" -strip "PNG32:$name.png" ;;
  esac
}

# name width height colour-type
check_header() {
  python3 - "$@" <<'EOF'
import struct, sys
name, width, height, colour_type = sys.argv[1], *map(int, sys.argv[2:])
data = open(name + ".png", "rb").read(33)
if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
    sys.exit(f"{name}.png: not a PNG file")
w, h, depth, ctype = struct.unpack(">IIBB", data[16:26])
if (w, h, depth, ctype) != (width, height, 8, colour_type):
    sys.exit(f"{name}.png: {w}x{h}, depth {depth}, colour type {ctype}; "
             f"wanted {width}x{height}, depth 8, colour type {colour_type}")
EOF
}

# name x y: the pixel's red, green, blue and alpha, 0 to 255, comma-separated.
pixel() {
  local at="p{$2,$3}" format="" channel
  for channel in r g b a; do format+="${format:+,}%[fx:round(255*$at.$channel)]"; done
  convert "$1.png" -format "$format" info:
}

# The mascot's background is the fill of the SVG's first rectangle.
check_mascot() {
  local name=$1
  local fill
  fill=$(grep -o -m1 '<rect [^>]*fill="#[0-9a-fA-F]\{6\}"' "$name.svg" | grep -o '#[0-9a-fA-F]\{6\}')
  local expected
  expected=$(printf '%d,%d,%d,255' "0x${fill:1:2}" "0x${fill:3:2}" "0x${fill:5:2}")
  local actual
  actual=$(pixel "$name" 0 0)
  [ "$actual" = "$expected" ] || { echo "$name.png: top left pixel $actual, background $expected" >&2; exit 1; }
  local opaque
  opaque=$(convert "$name.png" -alpha extract -format '%[fx:minima.r==1]' info:)
  [ "$opaque" = 1 ] || { echo "$name.png: not fully opaque" >&2; exit 1; }
}

check_frog() {
  local name=$1 corner
  for corner in "0 0" "92 0" "0 69" "92 69"; do
    # shellcheck disable=SC2086
    [ "$(pixel "$name" $corner | cut -d, -f4)" = 0 ] ||
      { echo "$name.png: corner $corner not transparent" >&2; exit 1; }
  done
}

# The application icon: every size rendered from the drawing itself (not
# scaled down from the largest), in one .ico. Windows picks what it shows:
# 16 to 40 for title bars, task bars and lists at 100 to 250 %, 48 and 64 for
# Explorer's icons, 256 for its largest views.
icon_sizes=(16 20 24 32 40 48 64 256)
render_icon() {
  local size frames=()
  for size in "${icon_sizes[@]}"; do
    rsvg-convert -w "$size" -h "$size" app_icon.svg -o "$work/icon_$size.png"
    frames+=("$work/icon_$size.png")
  done
  convert "${frames[@]}" -strip app_icon.ico
}

# Each size once, in order, with 32 bits per pixel (colour and alpha); the
# 256 one as PNG, the others as bitmaps, which every Windows version reads.
check_icon() {
  python3 - "${icon_sizes[@]}" <<'EOF'
import struct, sys
wanted = [int(size) for size in sys.argv[1:]]
data = open("app_icon.ico", "rb").read()
reserved, kind, count = struct.unpack("<HHH", data[:6])
if (reserved, kind) != (0, 1):
    sys.exit("app_icon.ico: not an icon file")
sizes = []
for i in range(count):
    width, height, _, _, _, bits, length, offset = struct.unpack("<BBBBHHII", data[6 + 16 * i:22 + 16 * i])
    size = width or 256
    if (height or 256) != size or bits != 32:
        sys.exit(f"app_icon.ico: entry {i} is {width}x{height} with {bits} bits per pixel")
    is_png = data[offset:offset + 8] == b"\x89PNG\r\n\x1a\n"
    if is_png != (size == 256):
        sys.exit(f"app_icon.ico: the {size} px picture is {'PNG' if is_png else 'a bitmap'}")
    sizes.append(size)
if sizes != wanted:
    sys.exit(f"app_icon.ico: sizes {sizes}, wanted {wanted}")
EOF
}

render_icon && check_icon
render dravo1 194 194 opaque-rgba && check_header dravo1 194 194 6 && check_mascot dravo1
for name in dravo2 dravo3 dravo4; do
  render "$name" 194 194 rgb && check_header "$name" 194 194 2 && check_mascot "$name"
done
for name in kba1 kba2; do
  render "$name" 93 70 rgba && check_header "$name" 93 70 6 && check_frog "$name"
done
ls -l ./*.png ./*.ico
