#!/usr/bin/env bash
# Builds the libraries the game links, for the browser, from Debian's own source
# packages into a prefix under the cache folder (default build/web/deps). Each
# library is built once and again only when its pinned version or its recipe
# below changes. Only the library itself: no programs, tests or docs.
#   web/deps.sh [CACHE_DIR]   the prefix is CACHE_DIR/prefix; each build's output is in CACHE_DIR/logs
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache=$(mkdir -p "${1:-$root/build/web/deps}" && cd "${1:-$root/build/web/deps}" && pwd)
prefix=$cache/prefix
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export CFLAGS="-O2" CXXFLAGS="-O2"
# CMake's checks run what they build under node, which runs emscripten's JS only without its experimental fetch.
emulator="$(command -v node);--no-experimental-fetch"
mkdir -p "$prefix/include" "$prefix/lib" "$cache/src"

# Source package, pinned version (the versions the archive still serves in full).
packages=(
  "zlib 1:1.2.13.dfsg-1"
  "libpng1.6 1.6.39-2+deb12u5"
  "freetype 2.12.1+dfsg-5+deb12u4"
  "libsdl2 2.26.5+dfsg-1"
  "libsdl2-image 2.6.3+dfsg-1"
  "libsdl2-ttf 2.20.1+dfsg-2"
  "libsdl2-mixer 2.6.2+dfsg-2"
  "ffmpeg 7:5.1.9-0+deb12u1"
  "libplist 2.2.0-6"
)

# Unpacks the source package into a fresh folder and prints its path.
fetch() {
  local name=$1 version=$2 dir=$cache/src/$1
  rm -rf "$dir" && mkdir -p "$dir"
  # apt's download user cannot write here; the files land all the same.
  if ! (cd "$dir" && apt-get source -q --only-source "$name=$version" >"$dir.log" 2>&1); then
    tail -n 5 "$dir.log" >&2
    echo "web deps: cannot fetch the source of $name $version (is the deb-src entry there? scripts/web.sh adds it)" >&2
    return 1
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

# Compiles the C files given into one static library in the prefix.
archive() {
  local lib=$1 build=$2
  shift 2
  mkdir -p "$build"
  local objects=() commands=() f o n=0
  for f in "$@"; do
    # Numbered: folders of one library can hold files of the same name.
    n=$((n + 1))
    o=$build/$n-$(basename "${f%.c}").o
    objects+=("$o")
    commands+=("emcc $CFLAGS -w ${ccflags[*]} -c $f -o $o")
  done
  printf '%s\n' "${commands[@]}" | xargs -P "$jobs" -I{} sh -c '{}'
  rm -f "$prefix/lib/$lib"
  emar rcs "$prefix/lib/$lib" "${objects[@]}"
}

build_zlib() {
  # The dfsg tarball lacks what zlib's CMake build wants; its configure works.
  (cd "$1" && CHOST=wasm32 emconfigure ./configure --static --prefix="$prefix" &&
    emmake make -j"$jobs" libz.a &&
    cp libz.a "$prefix/lib/" && cp zlib.h zconf.h "$prefix/include/")
}

build_libpng1_6() {
  local ccflags=(-I"$prefix/include" -DPNG_ARM_NEON_OPT=0 -DPNG_INTEL_SSE_OPT=0)
  cp "$1/scripts/pnglibconf.h.prebuilt" "$1/pnglibconf.h"
  local files=()
  for f in png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans pngwio \
    pngwrite pngwtran pngwutil; do files+=("$1/$f.c"); done
  archive libpng16.a "$1/wasm" "${files[@]}"
  cp "$1/png.h" "$1/pngconf.h" "$1/pnglibconf.h" "$prefix/include/"
}

build_freetype() {
  # Without its gzip module: the game's fonts are plain files, and the module would bring a second zlib.
  sed -i 's|^#define FT_CONFIG_OPTION_USE_ZLIB|/* & */|' "$1/include/freetype/config/ftoption.h"
  emcmake cmake -S "$1" -B "$1/wasm" -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  cmake --build "$1/wasm" -j "$jobs"
  cmake --install "$1/wasm"
}

build_libsdl2() {
  # Its own configuration header for emscripten, as emscripten's SDL port builds it: no configure
  # step, whose hundreds of checks would each link a program. The backends for the browser only.
  local ccflags=(-I"$1/include" -DNDEBUG)
  local dirs=(. atomic audio audio/emscripten audio/dummy audio/disk cpuinfo dynapi events file
    filesystem/emscripten haptic haptic/dummy hidapi joystick joystick/emscripten joystick/virtual
    loadso/dlopen locale locale/emscripten misc misc/emscripten power power/emscripten render
    render/opengles2 render/software sensor sensor/dummy stdlib thread thread/generic timer timer/unix
    video video/emscripten video/dummy video/yuv2rgb libm)
  local files=() d
  for d in "${dirs[@]}"; do files+=("$1/src/$d"/*.c); done
  archive libSDL2.a "$1/wasm" "${files[@]}"
  mkdir -p "$prefix/include/SDL2" && cp "$1"/include/*.h "$prefix/include/SDL2/"
}

build_libsdl2_image() {
  # PNG only, through the bundled stb decoder: the pack holds nothing else.
  local ccflags=(-I"$prefix/include/SDL2" -DLOAD_PNG -DUSE_STBIMAGE)
  local files=()
  for f in "$1"/IMG*.c; do
    [[ $f == */IMG_WIC.c ]] || files+=("$f")
  done
  archive libSDL2_image.a "$1/wasm" "${files[@]}"
  cp "$1/SDL_image.h" "$prefix/include/SDL2/"
}

build_libsdl2_ttf() {
  local ccflags=(-I"$prefix/include/SDL2" -I"$prefix/include/freetype2")
  archive libSDL2_ttf.a "$1/wasm" "$1/SDL_ttf.c"
  cp "$1/SDL_ttf.h" "$prefix/include/SDL2/"
}

build_libsdl2_mixer() {
  # The mixer only mixes: the game decodes its sounds itself, so no codec is built in.
  local ccflags=(-I"$prefix/include/SDL2" -I"$1/src" -I"$1/src/codecs" -I"$1/include")
  archive libSDL2_mixer.a "$1/wasm" "$1"/src/*.c "$1/src/codecs/load_aiff.c" "$1/src/codecs/load_voc.c"
  cp "$1/include/SDL_mixer.h" "$prefix/include/SDL2/"
}

build_ffmpeg() {
  # The pack's sounds: AAC in .m4a, MP3 and WAV.
  mkdir -p "$1/wasm"
  (cd "$1/wasm" && emconfigure ../configure --prefix="$prefix" --target-os=none \
    --enable-cross-compile --cc=emcc --cxx=em++ --ar=emar --ranlib=emranlib --nm=emnm \
    --disable-everything --disable-asm --disable-inline-asm --disable-pthreads --disable-w32threads \
    --disable-os2threads --disable-network --disable-autodetect --disable-programs --disable-doc \
    --disable-debug --disable-runtime-cpudetect --disable-avdevice --disable-avfilter --disable-swscale \
    --disable-postproc --enable-avformat --enable-avcodec --enable-swresample --enable-avutil \
    --enable-protocol=file --enable-demuxer=mov,mp3,wav --enable-parser=aac,mpegaudio \
    --enable-decoder=aac,mp3,mp3float,pcm_s16le,pcm_s24le,pcm_f32le,pcm_u8 \
    --extra-cflags="-O2" --optflags="-O2" &&
    emmake make -j"$jobs" && emmake make install)
}

build_libplist() {
  local ccflags=(-I"$1/include" -I"$1/src" -I"$1/libcnary/include" -DHAVE_GMTIME_R -DHAVE_LOCALTIME_R
    -DHAVE_MEMMEM -DHAVE_STRPTIME -DHAVE_TM_TM_GMTOFF -DHAVE_TM_TM_ZONE -Wno-everything)
  archive libplist-2.0.a "$1/wasm" "$1"/src/*.c "$1/libcnary/node.c" "$1/libcnary/node_list.c"
  mkdir -p "$prefix/include/plist" && cp "$1"/include/plist/plist.h "$prefix/include/plist/"
}

for entry in "${packages[@]}"; do
  read -r name version <<<"$entry"
  recipe=build_${name//[-.]/_}
  # The stamp names the version and the recipe (with the helper it uses): a change builds the library again.
  helpers=()
  declare -f "$recipe" | grep -q '\barchive\b' && helpers=(archive)
  key="$version $(declare -f "${helpers[@]}" "$recipe" | sha256sum | cut -c1-16)"
  stamp=$cache/stamps/$name
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$key" ]; then continue; fi
  echo "web deps: building $name $version"
  start=$SECONDS
  dir=$(fetch "$name" "$version")
  # The build's output goes to its log, shown when a step fails.
  log=$cache/logs/$name.log
  mkdir -p "$cache/logs"
  trap 'echo "web deps: building $name failed; the end of $log:" >&2; tail -n 30 "$log" >&2' EXIT
  "$recipe" "$dir" >"$log" 2>&1
  trap - EXIT
  mkdir -p "$cache/stamps" && echo "$key" >"$stamp"
  rm -rf "$cache/src/$name"
  echo "web deps: $name done in $((SECONDS - start)) s"
done
