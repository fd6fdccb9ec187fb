# Debian packages the game needs to build, test and run; sourced by play.sh and test.sh.
# ensure_packages installs whatever is missing (apt-get update once, then install), and does
# nothing at all when everything is there.

HR_PACKAGES=(
    cmake ninja-build g++ pkg-config
    libsdl2-dev libgl-dev libegl-dev
    libbullet-dev librecast-dev libopenal-dev
    libsqlite3-dev libcurl4-openssl-dev libstb-dev
    libspng-dev libturbojpeg0-dev
    libfreetype-dev fonts-dejavu-core
    nlohmann-json3-dev libtinygltf-dev libglm-dev
    libgtest-dev libgmock-dev libbenchmark-dev libssl-dev
    clang-14 libclang-rt-14-dev
    xvfb xdotool
)

missing_packages() {
    local missing=()
    local package
    for package in "${HR_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    echo "${missing[@]}"
}

ensure_packages() {
    local missing
    missing=$(missing_packages)
    [ -z "$missing" ] && return 0
    echo "Installing Debian packages: $missing"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "These packages are missing and installing them needs root: $missing" >&2
            return 1
        fi
        sudo=(sudo)
    fi
    # shellcheck disable=SC2086
    "${sudo[@]}" apt-get update &&
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y $missing
}
