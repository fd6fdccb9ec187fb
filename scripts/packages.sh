# Debian packages the game needs to build, test and run; sourced by play.sh and test.sh.
# ensure_packages installs whatever is missing (apt-get update once, then install), and does
# nothing at all when everything is there; it takes the name of another list to ensure that one. While another apt or dpkg holds the lock (an unattended
# upgrade), it waits for it, up to HR_APT_LOCK_SECONDS (default 600).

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

# A package dpkg can use is unpacked and configured: "installed", or installed with triggers
# still to run ("triggers-pending", "triggers-awaited"), whether it is held or not.
package_usable() {
    case "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" in
        installed | triggers-pending | triggers-awaited) return 0 ;;
        *) return 1 ;;
    esac
}

missing_packages() {
    local -n wanted=${1:-HR_PACKAGES}
    local missing=()
    local package
    for package in "${wanted[@]}"; do
        package_usable "$package" || missing+=("$package")
    done
    echo "${missing[@]}"
}

ensure_packages() {
    local missing
    missing=$(missing_packages "${1:-HR_PACKAGES}")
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
    local wait=(-o "DPkg::Lock::Timeout=${HR_APT_LOCK_SECONDS:-600}")
    # shellcheck disable=SC2086
    update_package_lists "${sudo[@]}" apt-get "${wait[@]}" update &&
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${wait[@]}" install -y $missing
}

# Runs the apt-get update command given, again while another apt holds the package lists' lock:
# DPkg::Lock::Timeout makes apt-get wait for dpkg's lock, but update gives up at once on its own.
update_package_lists() {
    local deadline=$((SECONDS + ${HR_APT_LOCK_SECONDS:-600}))
    local errors
    errors=$(mktemp)
    until LC_ALL=C "$@" 2>"$errors"; do
        cat "$errors" >&2
        if ! grep -q "Could not get lock" "$errors" || [ "$SECONDS" -ge "$deadline" ]; then
            rm -f "$errors"
            return 1
        fi
        echo "Waiting for another apt to let go of the package lists..."
        sleep 2
    done
    cat "$errors" >&2
    rm -f "$errors"
}
