# Shared by the scripts: goes to the checkout, and knows how to install and build.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# ORBELIN_PRESET=sanitize (or dev) picks another preset of CMakePresets.json.
preset=${ORBELIN_PRESET:-release}
if [ "$preset" = release ]; then build=build; else build=build-$preset; fi
jobs=${ORBELIN_JOBS:-$(nproc)}

install_packages() {
    local package missing=() sudo=()
    for package in $(grep -v '^#' packages.txt); do
        [ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    echo "Installing ${missing[*]}"
    [ "$(id -u)" = 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Builds the named targets, or everything.
build_targets() {
    install_packages
    [ -f "$build/build.ninja" ] || cmake --preset "$preset"
    cmake --build "$build" -j "$jobs" ${1:+--target "$@"}
}
