#!/usr/bin/env bash
# Installs the Debian packages the build needs, and only those that are missing,
# so a fresh machine goes from clone to game with `make play` or `make test`.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ccache
  libsdl2-dev libepoxy-dev libglm-dev
  libbullet-dev librecast-dev
  nlohmann-json3-dev libfmt-dev libspdlog-dev
  libstb-dev
  libgl1-mesa-dri libegl-mesa0
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-comfortaa
  xvfb xdotool imagemagick x11-apps
  strace
)

# `make fuzz` (install-deps.sh fuzz) also needs clang and its libFuzzer runtime.
fuzz_packages=(clang libclang-rt-14-dev)
if [ "${1:-}" = "fuzz" ]; then
  packages+=("${fuzz_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt_get=(apt-get)
else
  apt_get=(sudo apt-get)
fi
export DEBIAN_FRONTEND=noninteractive
"${apt_get[@]}" update -q
"${apt_get[@]}" install -y -q --no-install-recommends "${missing[@]}"
