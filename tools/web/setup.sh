#!/usr/bin/env bash
# Sets the machine up for the browser build: Debian's emscripten and chromium, then the C libraries
# the game links, built static for wasm from Debian's own sources into a cached prefix.
# Emscripten's download ports are never used (Debian's cache is frozen and the machine is offline).
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
deps=${ACORN_WEB_DEPS:-$root/build/web-deps}
prefix=$deps/prefix
jobs=${JOBS:-4}

packages=(emscripten chromium nodejs dpkg-dev tcl python3-fonttools fonts-wqy-microhei brotli)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; elif command -v sudo >/dev/null; then sudo "$@"; else
    echo "web setup: need root or sudo to run: $*" >&2
    exit 1
  fi
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "web setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -qq
  as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Library sources come from `apt-get source`, which needs deb-src entries.
if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "web setup: enabling deb-src in the apt sources"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && as_root sed -i 's/^Types: deb$/Types: deb deb-src/' "$f"
  done
  if [ -f /etc/apt/sources.list ]; then
    as_root sed -i -n 'p; s/^deb /deb-src /p' /etc/apt/sources.list
  fi
  as_root apt-get update -qq
fi

# emcc's JS optimiser needs acorn, which Debian puts where a non-Debian node does not look.
export NODE_PATH=/usr/share/nodejs
mkdir -p "$deps/src" "$deps/build" "$prefix/include" "$prefix/lib"

# fetch PACKAGE DIR-GLOB: unpacks the Debian source once and prints its directory.
fetch() {
  local pkg=$1 glob=$2 dir
  dir=$(find "$deps/src" -maxdepth 1 -type d -name "$glob" | head -n1)
  if [ -z "$dir" ]; then
    (cd "$deps/src" && apt-get source -qq "$pkg" >/dev/null 2>&1)
    dir=$(find "$deps/src" -maxdepth 1 -type d -name "$glob" | head -n1)
  fi
  [ -n "$dir" ] || { echo "web setup: no source for $pkg" >&2; exit 1; }
  echo "$dir"
}

cmake_common=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_INSTALL_PREFIX=$prefix" -DBUILD_SHARED_LIBS=OFF
  "-DCMAKE_PREFIX_PATH=$prefix" "-DCMAKE_FIND_ROOT_PATH=$prefix")

# lib NAME PACKAGE DIR-GLOB CMAKE-ARGS...: builds and installs one library unless already stamped.
lib() {
  local name=$1 pkg=$2 glob=$3
  shift 3
  [ -f "$deps/build/$name.done" ] && return 0
  local src
  src=$(fetch "$pkg" "$glob")
  echo "web setup: building $name"
  rm -rf "$deps/build/$name"
  mkdir -p "$deps/build/$name"
  (cd "$deps/build/$name" &&
    emcmake cmake "$src" "${cmake_common[@]}" "$@" >configure.log 2>&1 &&
    emmake make -j"$jobs" >build.log 2>&1 && make install >install.log 2>&1) ||
    { echo "web setup: $name failed, see $deps/build/$name/*.log" >&2; exit 1; }
  touch "$deps/build/$name.done"
}

lib sdl2 libsdl2 'libsdl2-2*' -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
lib freetype freetype 'freetype-2*' -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# libogg's type-size probes come back empty under emscripten: wasm32 sizes given by hand.
lib ogg libogg 'libogg-1*' -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF \
  -DHAVE_INT16_SIZE=TRUE -DINT16_SIZE=2 -DHAVE_UINT16_SIZE=TRUE -DUINT16_SIZE=2 \
  -DHAVE_INT32_SIZE=TRUE -DINT32_SIZE=4 -DHAVE_UINT32_SIZE=TRUE -DUINT32_SIZE=4 \
  -DHAVE_INT64_SIZE=TRUE -DINT64_SIZE=8 -DHAVE_SHORT_SIZE=TRUE -DSHORT_SIZE=2 \
  -DHAVE_INT_SIZE=TRUE -DINT_SIZE=4 -DHAVE_LONG_SIZE=TRUE -DLONG_SIZE=4 \
  -DHAVE_LONG_LONG_SIZE=TRUE -DLONG_LONG_SIZE=8
lib vorbis libvorbis 'libvorbis-1*'
lib image libsdl2-image 'libsdl2-image-2*' -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
  -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
lib ttf libsdl2-ttf 'libsdl2-ttf-2*' -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
lib mixer libsdl2-mixer 'libsdl2-mixer-2*' -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=VORBISFILE \
  -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF -DSDL2MIXER_WAVE=ON

# SQLite: Debian's source has no amalgamation, so generate sqlite3.c on the host, then cross-compile it.
if [ ! -f "$deps/build/sqlite.done" ]; then
  src=$(fetch sqlite3 'sqlite3-3*')
  echo "web setup: building sqlite"
  rm -rf "$deps/build/sqlite"
  mkdir -p "$deps/build/sqlite"
  (cd "$deps/build/sqlite" && "$src/configure" >configure.log 2>&1 && make sqlite3.c >build.log 2>&1 &&
    emcc -O2 -c sqlite3.c -o sqlite3.o -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 \
      -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_DEPRECATED >>build.log 2>&1 &&
    emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h sqlite3ext.h "$prefix/include/") ||
    { echo "web setup: sqlite failed, see $deps/build/sqlite/*.log" >&2; exit 1; }
  touch "$deps/build/sqlite.done"
fi

# Header-only libraries come from the host's Debian packages (tools/setup.sh), copied beside the
# others: the host's /usr/include itself must stay out of a wasm build.
for dir in nlohmann CLI tweeny; do
  rm -rf "${prefix:?}/include/$dir"
  cp -r "/usr/include/$dir" "$prefix/include/$dir"
done
echo "web setup: libraries ready in $prefix"
