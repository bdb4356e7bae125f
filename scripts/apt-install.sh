#!/usr/bin/env bash
# usage: scripts/apt-install.sh WHO PACKAGE...
# Installs those of the Debian packages that are not installed yet, without
# their recommended packages; does nothing (and asks no package server) when
# all are there. WHO names the calling script in the one line it prints.
# Root installs directly, anyone else through sudo.
set -euo pipefail
who=$1
shift

missing=()
for package in "$@"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
((${#missing[@]})) || exit 0

echo "$who: installing ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
