#!/usr/bin/env bash
# Makes the release packages a Windows user downloads:
#   dist/Tavimorunder-<version>-win64.zip and dist/Tavimorunder-<version>-win32.zip
# each with the program at the top, the folders it works in (ffmpeg and UNREAL
# with a note on what goes there, capture_video, transcode_video), the user
# guide as one HTML file, the credits and a SHA-256 list of the files.
#
#   scripts/package.sh            both packages
#   scripts/package.sh win64      only the named ones
#
# The same sources give the same bytes: the program is built stripped and
# without the linker's time stamp, and every entry of the zip has the time of
# the last commit (or SOURCE_DATE_EPOCH), fixed permissions and a sorted place.
# TAVI_PACKAGE_BUILD_DIR (default build/package) and TAVI_DIST_DIR (default
# dist) move the build trees and the packages elsewhere.
set -euo pipefail
cd "$(dirname "$0")/.." || exit 1
root=$PWD

scripts/setup.sh >/dev/null
build_root=$(realpath -m "${TAVI_PACKAGE_BUILD_DIR:-$root/build/package}")
dist=$(realpath -m "${TAVI_DIST_DIR:-$root/dist}")
arches=("$@")
((${#arches[@]})) || arches=(win64 win32)

# The version is the project's, from the top CMakeLists.txt.
version=$(sed -nE 's/^[[:space:]]*project\([^)]*VERSION[[:space:]]+([0-9]+(\.[0-9]+)*).*/\1/p' CMakeLists.txt | head -n 1)
[ -n "$version" ] || { echo "package: no project(... VERSION x.y.z) in CMakeLists.txt" >&2; exit 1; }

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || stat -c %Y CMakeLists.txt)
fi
export SOURCE_DATE_EPOCH

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Text files as Windows' editors expect them: CR LF line ends.
crlf() { sed 's/\r*$/\r/' "$@"; }

guide_html() {  # output file
  pandoc docs/user-guide.md --from markdown --to html5 --standalone --self-contained \
    --resource-path=docs --css docs/guide.css --toc --toc-depth=2 \
    --metadata subtitle="Version $version" --metadata lang=en -o "$1"
}

stage_package() {  # folder, arch
  local stage=$1 arch=$2
  mkdir -p "$stage"/{ffmpeg,UNREAL,capture_video,transcode_video}
  cp "$build_root/$arch/bin/Tavimorunder.exe" "$stage/"
  guide_html "$stage/Tavimorunder guide.html"
  crlf packaging/credits.txt >"$stage/Credits.txt"
  crlf packaging/ffmpeg-folder.txt >"$stage/ffmpeg/Put FFmpeg here.txt"
  crlf packaging/unreal-folder.txt >"$stage/UNREAL/Put the emulator here.txt"
  # The list covers every file but itself.
  (cd "$stage" && find . -type f -printf '%P\n' | LC_ALL=C sort | while IFS= read -r file; do
    sha256sum -- "$file"
  done) | crlf >"$work/SHA256SUMS.txt"
  mv "$work/SHA256SUMS.txt" "$stage/SHA256SUMS.txt"
}

zip_package() {  # folder, zip file
  local stage=$1 zip=$2
  find "$stage" -type d -exec chmod 755 {} + -o -type f -exec chmod 644 {} +
  chmod 755 "$stage/Tavimorunder.exe"
  find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
  rm -f "$zip"
  # Folders as entries of their own, so the empty ones unpack too; -X leaves
  # out the owner and the extra time fields; zip stores local time, so UTC.
  (cd "$stage" && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort |
    TZ=UTC zip -X -9 -q "$zip" -@)
}

mkdir -p "$dist"
for arch in "${arches[@]}"; do
  case $arch in
    win64 | win32) ;;
    *) echo "package: unknown package $arch (win64 or win32)" >&2; exit 1 ;;
  esac
  echo "== build $arch-release"
  log=$work/build-$arch.log
  if ! { cmake --preset "$arch-release" -B "$build_root/$arch" && cmake --build "$build_root/$arch" --target Tavimorunder; } \
    >"$log" 2>&1; then
    tail -n 40 "$log"
    exit 1
  fi
  stage=$work/$arch
  stage_package "$stage" "$arch"
  zip=$dist/Tavimorunder-$version-$arch.zip
  zip_package "$stage" "$zip"
  echo "package: $zip ($(stat -c %s "$zip") bytes)"
done
