#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages that building and testing tq58
# need and that this machine lacks, and generates the locales the tests run
# in. Packages and locales already present are skipped.
#
#   scripts/install-deps.sh [--windows] [PACKAGE...]
#
# --windows adds what the Windows check needs (mingw-w64, Wine, fonts).
set -euo pipefail

# The build, the tests and their faster build (ccache, ninja, mold); setpriv
# (util-linux) runs the tests without root's power over permission bits.
packages=(cmake g++ make ninja-build ccache mold qt6-base-dev libgtest-dev libgmock-dev
          xvfb xdotool xclip x11-utils imagemagick fonts-ipafont-gothic clang clang-format
          libclang-rt-14-dev librsvg2-bin python3 locales util-linux)
for arg in "$@"; do
  case $arg in
    --windows)
      packages+=(googletest g++-mingw-w64-x86-64-posix wine wine64 fonts-noto-cjk fonts-wine
                 lld)
      ;;
    *) packages+=("$arg") ;;
  esac
done

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# A decimal-comma locale, in which number formatting must still write ".",
# and the Japanese one, from which Wine takes the ANSI code page 932.
for name in de_DE ja_JP; do
  if ! locale -a 2>/dev/null | grep -qixE "$name\.utf-?8"; then
    echo "Generating the $name.UTF-8 locale"
    # localedef exits non-zero on mere warnings; the list says whether it made one.
    "${sudo_cmd[@]}" localedef -i "$name" -c -f UTF-8 "$name.UTF-8" || true
    locale -a 2>/dev/null | grep -qixE "$name\.utf-?8" || {
      echo "install-deps.sh: the $name.UTF-8 locale could not be generated" >&2
      exit 1
    }
  fi
done
