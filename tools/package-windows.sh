#!/usr/bin/env bash
# Builds the Windows release from Linux: tq58.exe (the window) and
# tq58-batch.exe, cross-compiled with mingw-w64, statically linked and
# stripped, with a short guide in Japanese and English (UTF-8 with its mark
# and CR LF line ends, so that Notepad shows it), zipped into
# build-win/dist/tq58-<version>-windows-x64.zip, its SHA-256 beside it in
# tq58-<version>-windows-x64.zip.sha256.
#
# Usage: tools/package-windows.sh
# Installs what is missing from Debian's packages (mingw-w64, cmake, zip).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build-win
build=$out/release
dist=$out/dist
jobs=${TQ58_JOBS:-$(nproc 2>/dev/null || echo 2)}

packages=(cmake make zip g++-mingw-w64-x86-64-posix)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
echo "== building tq58.exe and tq58-batch.exe into $build"
cmake -S "$root" -B "$build" "${generator[@]}" "${launcher[@]}" \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-s -DTQ58_BUILD_APP=ON -DTQ58_BUILD_TESTS=OFF \
  -DTQ58_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target tq58 tq58-batch

for exe in tq58.exe tq58-batch.exe; do
  echo "   $exe imports: $(x86_64-w64-mingw32-objdump -p "$build/bin/$exe" |
    sed -n 's/^\s*DLL Name: //p' | paste -sd' ')"
done

version=$(sed -n 's/^project(tq58 VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
name=tq58-$version-windows-x64
stage=$dist/$name
rm -rf "$stage" "$dist/$name.zip" "$dist/$name.zip.sha256"
mkdir -p "$stage"
cp "$build/bin/tq58.exe" "$build/bin/tq58-batch.exe" "$stage/"
{
  printf '\xEF\xBB\xBF'
  sed 's/$/\r/' "$root/tools/windows-guide.txt"
} >"$stage/README.txt"
(cd "$dist" && zip -q -X -r "$name.zip" "$name")
rm -rf "$stage"
# Beside the zip, so that a download can be checked (the guide says how).
(cd "$dist" && sha256sum "$name.zip" >"$name.zip.sha256")
echo "== $dist/$name.zip"
echo "   SHA-256: $(cut -d' ' -f1 "$dist/$name.zip.sha256")"
unzip -l "$dist/$name.zip" | sed 's/^/   /'
