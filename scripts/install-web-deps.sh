#!/usr/bin/env bash
# Installs what `make web` and `make web-test` need, and only what is missing: Debian's
# emscripten and chromium, Bullet's collision libraries compiled to WebAssembly from
# Debian's source package, and the pinned npm packages (the browser driver and the
# navigation port).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
deps=$root/build/web/deps

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive

packages=(emscripten chromium dpkg-dev libfmt-dev libspdlog-dev nlohmann-json3-dev libglm-dev libstb-dev librecast-dev fonts-comfortaa)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node.js may come from elsewhere than Debian; Debian's is taken only when there is none.
command -v node >/dev/null && command -v npm >/dev/null || missing+=(nodejs npm)
updated=0
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  "${sudo[@]}" apt-get update -q
  updated=1
  "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Bullet's source comes from the same archive as the binary packages: a deb-src twin of
# the machine's own deb822 entries.
if [ ! -f "$deps/lib/libBulletCollision.a" ]; then
  if [ -z "$(ls -d "$deps"/src/bullet-*/ 2>/dev/null)" ]; then
    src_list=/etc/apt/sources.list.d/gale-web-src.sources
    if [ ! -f "$src_list" ]; then
      [ -f /etc/apt/sources.list.d/debian.sources ] ||
        { echo "install-web-deps: no /etc/apt/sources.list.d/debian.sources to take the archive from" >&2; exit 1; }
      sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | "${sudo[@]}" tee "$src_list" >/dev/null
      updated=0
    fi
    [ "$updated" -eq 1 ] || "${sudo[@]}" apt-get update -q
    mkdir -p "$deps/src"
    (cd "$deps/src" && apt-get source -q bullet)
  fi
  bullet_src=$(ls -d "$deps"/src/bullet-*/ | head -1)
  # Only the collision part, as on the desktop: triggers, rays and closest points.
  emcmake cmake -S "$bullet_src" -B "$deps/bullet-build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$deps" -DBUILD_SHARED_LIBS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON \
    -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
  cmake --build "$deps/bullet-build" -j"${JOBS:-6}" --target BulletCollision LinearMath
  mkdir -p "$deps/lib" "$deps/include"
  cp "$deps"/bullet-build/src/BulletCollision/libBulletCollision.a "$deps"/bullet-build/src/LinearMath/libLinearMath.a "$deps/lib/"
  # The headers the engine includes, laid out as Debian's libbullet-dev lays them out.
  rm -rf "$deps/include/bullet"
  mkdir -p "$deps/include/bullet"
  (cd "$bullet_src/src" && find . -name "*.h" -print0 | tar --null -T - -cf -) | tar -C "$deps/include/bullet" -xf -
fi

# The header-only libraries, copied so that emscripten sees them without the host's other headers.
mkdir -p "$deps/include"
for lib in fmt spdlog nlohmann glm stb recastnavigation; do
  [ -d "$deps/include/$lib" ] || cp -r "/usr/include/$lib" "$deps/include/$lib"
done

if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund
fi
