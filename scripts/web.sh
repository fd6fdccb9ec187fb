#!/usr/bin/env bash
# The browser build. `scripts/web.sh build` installs Emscripten and the tools it needs, builds the
# libraries the game uses from Debian's source packages of the same versions as the desktop
# build's -dev packages (each once, into a cache outside the source tree), then configures and
# builds the `web` preset: build/web holds the page (index.html, horse-racing.js, .wasm and .data).
# `scripts/web.sh libraries` stops after the libraries; `scripts/web.sh serve [port]` serves the
# page on http://127.0.0.1:port/ (8080 by default). `scripts/web.sh test` builds, then plays the
# page in headless Chromium (tests/web); its arguments go to tests/web/browser_test.py.
# `scripts/web.sh store-test` checks that the progress is kept in a real browser (headless
# Chromium).
#
# Cache: ${HR_WEB_CACHE:-${XDG_CACHE_HOME:-~/.cache}/horse-racing-web}, one <source>-<version>
# folder per library (include/, lib/), apt's own lists and source downloads in apt/ and src/,
# each library's build log in logs/. Debian's emscripten ships its system libraries prebuilt in a
# frozen cache of its own, so nothing is built there; its ports are never used: they download
# from outside Debian.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

# shellcheck disable=SC2034 # ensure_packages reads it by name
HR_WEB_PACKAGES=(
    emscripten cmake ninja-build make pkg-config dpkg-dev xz-utils tcl
    # The -dev packages whose versions the libraries are built at, and whose headers the
    # header-only libraries come from.
    libsdl2-dev libbullet-dev librecast-dev libsqlite3-dev zlib1g-dev
    libspng-dev libturbojpeg0-dev libstb-dev libtinygltf-dev
    nlohmann-json3-dev libglm-dev
)

# In build order: a library comes after the ones it needs. Each is named by the -dev package
# that fixes its version; build_<source package> builds it.
HR_WEB_LIBRARIES=(
    zlib1g-dev libspng-dev libturbojpeg0-dev libsqlite3-dev libbullet-dev librecast-dev
    libsdl2-dev libstb-dev libtinygltf-dev
)
# What the browser's tests run in.
# shellcheck disable=SC2034 # ensure_packages reads it by name
HR_WEB_TEST_PACKAGES=(chromium python3)
# Header-only: copied from the installed -dev package (headers and CMake files).
HR_WEB_HEADER_PACKAGES=(nlohmann-json3-dev libglm-dev)

CACHE=${HR_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/horse-racing-web}
JOBS=${HR_WEB_JOBS:-$(nproc)}

usage() {
    echo "usage: scripts/web.sh build|libraries|serve [port]|test [test options]|store-test" >&2
    exit 2
}

# apt with a configuration of its own: only the deb-src lines below, its lists and downloads in
# the cache, the system's sources untouched.
apt_own() {
    local options=(
        -o "Dir::Etc::SourceList=/dev/null"
        -o "Dir::Etc::SourceParts=$CACHE/apt/sources"
        -o "Dir::State::Lists=$CACHE/apt/lists"
        -o "Dir::Cache=$CACHE/apt/cache"
    )
    # apt's download user cannot write into root's home.
    [ "$(id -u)" -eq 0 ] && options+=(-o "APT::Sandbox::User=root")
    apt-get "${options[@]}" "$@"
}

prepare_apt() {
    mkdir -p "$CACHE/apt/sources" "$CACHE/apt/lists/partial" "$CACHE/apt/cache/archives/partial"
    cat >"$CACHE/apt/sources/bookworm.sources" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    if ! compgen -G "$CACHE/apt/lists/*Sources*" >/dev/null; then
        update_package_lists apt_own update
    fi
}

source_package() { dpkg-query -W -f='${source:Package}' "$1"; }
source_version() { dpkg-query -W -f='${source:Version}' "$1"; }

# The install prefix of a -dev package's library: <source>-<version without epoch>.
library_prefix() {
    local version
    version=$(source_version "$1")
    echo "$CACHE/$(source_package "$1")-${version#*:}"
}

# Unpacks the source package (with Debian's patches applied) into a fresh folder and prints it.
fetch_source() {
    local package version work
    package=$(source_package "$1")
    version=$(source_version "$1")
    work="$CACHE/src/$package-${version#*:}"
    rm -rf "$work"
    mkdir -p "$work"
    (cd "$work" && apt_own source -q "$package=$version" >&2)
    find "$work" -mindepth 1 -maxdepth 1 -type d
}

# Configure checks that run a program run it under node; Emscripten 3.1.6's loader takes node's
# fetch for a browser's and fails to load the .wasm, unless node's fetch is off.
NODE_EMULATOR="$(command -v node);--no-experimental-fetch"
# Emscripten's JavaScript tools need Debian's node modules (node-acorn), which only Debian's own
# node finds by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

emcmake_build() {
    local source=$1 prefix=$2
    shift 2
    emcmake cmake -S "$source" -B "$source/web-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib \
        -DCMAKE_FIND_ROOT_PATH="$FIND_ROOTS" -DCMAKE_CROSSCOMPILING_EMULATOR="$NODE_EMULATOR" \
        -DBUILD_SHARED_LIBS=OFF "$@" &&
        cmake --build "$source/web-build" -j "$JOBS" &&
        cmake --install "$source/web-build"
}

build_zlib() {
    (cd "$1" && emconfigure ./configure --static --prefix="$2" && emmake make -j "$JOBS" install)
}

build_libspng() {
    # Debian builds it with Meson, without the architecture-specific code, and names its
    # pkg-config file spng. Its static-only CMake configuration is broken upstream; the "shared"
    # one builds a static library on Emscripten, as every shared one does.
    emcmake_build "$1" "$2" -DSPNG_SHARED=ON -DSPNG_STATIC=OFF -DBUILD_EXAMPLES=OFF \
        -DENABLE_OPT=OFF &&
        mv "$2/lib/pkgconfig/libspng.pc" "$2/lib/pkgconfig/spng.pc"
}

build_libjpeg_turbo() {
    # No SIMD: wasm has no x86 assembly to give it.
    # Its own GNUInstallDirs takes a relative library folder as relative to the working folder.
    emcmake_build "$1" "$2" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
        -DWITH_TURBOJPEG=ON -DWITH_JAVA=OFF -DCMAKE_INSTALL_LIBDIR="$2/lib"
}

# The source package is SQLite's full tree: the amalgamation is generated on the host (with
# tclsh), then compiled alone. No threads in the page, and no extension loading.
build_sqlite3() {
    (cd "$1" && ./configure >/dev/null && make sqlite3.c) &&
        mkdir -p "$2/include" "$2/lib/pkgconfig" &&
        emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$1/sqlite3.c" \
            -o "$1/sqlite3.o" &&
        emar rcs "$2/lib/libsqlite3.a" "$1/sqlite3.o" &&
        cp "$1/sqlite3.h" "$1/sqlite3ext.h" "$2/include/" &&
        write_pkg_config "$2" sqlite3 "$(source_version libsqlite3-dev)" "-lsqlite3"
}

build_bullet() {
    # Single precision, as the desktop's libbullet-dev.
    emcmake_build "$1" "$2" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_EXTRAS=OFF \
        -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
        -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON
}

build_recastnavigation() {
    emcmake_build "$1" "$2" -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
        -DRECASTNAVIGATION_EXAMPLES=OFF
}

build_libsdl2() {
    emcmake_build "$1" "$2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

# Debian's own Makefile, for the implementations tinygltf takes from the library: stb_image and
# stb_image_write, one object each (stb_truetype is left out there too).
build_libstb() {
    emmake make -C "$1" CC=emcc AR=emar MULTIARCH=wasm32-emscripten OBJS="stb_image.o stb_image_write.o" libstb.a &&
        mkdir -p "$2/include/stb" "$2/lib/pkgconfig" &&
        cp "$1"/*.h "$2/include/stb/" &&
        cp "$1/libstb.a" "$2/lib/" &&
        write_pkg_config "$2" stb "$(source_version libstb-dev)" "-lstb" \
            "-I\${prefix}/include/stb"
}

build_tinygltf() {
    emcmake_build "$1" "$2" -DBUILD_TESTING=OFF -DTINYGLTF_BUILD_LOADER_EXAMPLE=OFF \
        -Dstb_INCLUDE_DIRS="$(library_prefix libstb-dev)/include/stb" \
        -Dstb_LIBRARY="$(library_prefix libstb-dev)/lib/libstb.a"
}

write_pkg_config() {
    local prefix=$1 name=$2 version=$3 libs=$4 cflags=${5:-}
    cat >"$prefix/lib/pkgconfig/$name.pc" <<EOF
prefix=$prefix
Name: $name
Description: $name for the browser build
Version: $version
Libs: -L\${prefix}/lib $libs
Cflags: -I\${prefix}/include $cflags
EOF
}

copy_headers() {
    local prefix=$2 file
    dpkg -L "$1" | while read -r file; do
        [ -f "$file" ] || continue
        case "$file" in
            /usr/include/* | /usr/share/cmake/* | /usr/share/pkgconfig/*)
                mkdir -p "$prefix/$(dirname "${file#/usr/}")"
                cp "$file" "$prefix/${file#/usr/}"
                ;;
        esac
    done
}

build_library() {
    local package=$1 prefix tree started
    prefix=$(library_prefix "$package")
    if [ -f "$prefix/.built" ]; then
        echo "$(basename "$prefix"): built before"
        return 0
    fi
    mkdir -p "$CACHE/logs"
    local log
    log="$CACHE/logs/$(basename "$prefix").log"
    started=$SECONDS
    rm -rf "$prefix"
    echo "$(basename "$prefix"): building (log in $log)"
    if ! {
        tree=$(fetch_source "$package") &&
            (cd "$tree" && "build_$(source_package "$package" | tr - _)" "$tree" "$prefix")
    } >"$log" 2>&1; then
        tail -n 30 "$log" >&2
        echo "$(basename "$prefix"): failed after $((SECONDS - started)) s; see $log" >&2
        return 1
    fi
    touch "$prefix/.built"
    rm -rf "$CACHE/src/$(basename "$prefix")"
    echo "$(basename "$prefix"): built in $((SECONDS - started)) s"
}

build_libraries() {
    local package prefixes=()
    for package in "${HR_WEB_HEADER_PACKAGES[@]}"; do
        prefix=$(library_prefix "$package")
        [ -f "$prefix/.built" ] || { copy_headers "$package" "$prefix" && touch "$prefix/.built"; }
        prefixes+=("$prefix")
    done
    for package in "${HR_WEB_LIBRARIES[@]}"; do
        prefixes+=("$(library_prefix "$package")")
    done
    # Every library's prefix is a root CMake finds the others under.
    FIND_ROOTS=$(IFS=';' && echo "${prefixes[*]}")
    for package in "${HR_WEB_LIBRARIES[@]}"; do
        build_library "$package"
    done
    printf '%s\n' "${prefixes[@]}" >"$CACHE/prefixes.txt"
}

libraries() {
    ensure_packages HR_WEB_PACKAGES
    prepare_apt
    build_libraries
}

# The asset and navigation mesh generators run natively, from the release build (the web
# preset's HR_HOST_TOOLS), which needs the desktop build's packages.
host_tools() {
    ensure_packages
    [ -f build/release/CMakeCache.txt ] || cmake --preset release
    cmake --build --preset release -j "$JOBS" --target hr-assetgen hr-navbake
}

build() {
    libraries
    host_tools
    export HR_WEB_CACHE=$CACHE
    [ -f build/web/CMakeCache.txt ] || cmake --preset web
    cmake --build --preset web -j "$JOBS"
}

serve() {
    if [ ! -f build/web/index.html ] || [ ! -f build/web/horse-racing.wasm ]; then
        echo "web.sh: no page in build/web yet; scripts/web.sh build makes it" >&2
        exit 1
    fi
    exec python3 scripts/web-serve.py build/web "$@"
}

# The game played in headless Chromium (tests/web/browser_test.py), after the build.
browser_test() {
    build
    ensure_packages HR_WEB_TEST_PACKAGES
    python3 tests/web/browser_test.py "$@"
}

# The progress kept in a real browser (tests/web/store_reload_test.py): a small page of the store
# alone, visited in headless Chromium across reloads and a restart of the browser.
store_test() {
    ensure_packages HR_WEB_TEST_PACKAGES
    libraries
    export HR_WEB_CACHE=$CACHE
    [ -f build/web/CMakeCache.txt ] || cmake --preset web
    cmake --build --preset web -j "$JOBS" --target hr-store-page
    python3 tests/web/store_reload_test.py build/web/tests/web
}

case "${1:-}" in
    build) build ;;
    store-test) store_test ;;
    libraries) libraries ;;
    serve)
        shift
        serve "$@"
        ;;
    test) shift && browser_test "$@" ;;
    *) usage ;;
esac
