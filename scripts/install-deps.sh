#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages that building and testing tq58
# need and that this machine lacks. Packages already present are skipped.
set -euo pipefail

packages=(cmake g++ make qt6-base-dev libgtest-dev libgmock-dev xvfb xdotool x11-utils
          imagemagick fonts-ipafont-gothic clang clang-format libclang-rt-14-dev librsvg2-bin python3
          "$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
