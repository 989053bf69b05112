# What the other scripts share. Source it; it leaves the shell in the project's root.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# Installs whichever of the given Debian packages are missing.
install_missing() {
    local package missing=()
    for package in "$@"; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    local as_root=()
    ((EUID == 0)) || as_root=(sudo)
    echo "Installing: ${missing[*]}"
    "${as_root[@]}" apt-get update
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

install_packages() {
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not Debian: install your system's equivalents of scripts/packages.txt yourself." >&2
        return
    fi
    local packages
    mapfile -t packages < <(grep -vE '^(#|$)' scripts/packages.txt)
    install_missing "${packages[@]}"
}

# build <preset> [<target>...]
build() {
    local preset=$1
    shift
    [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset"
    cmake --build --preset "$preset" ${1:+--target "$@"}
}

# run_tests <preset> [<ctest option>...]
run_tests() {
    local preset=$1
    shift
    ctest --test-dir "build/$preset" --parallel "${CTEST_PARALLEL_LEVEL:-$(nproc)}" --output-on-failure --no-tests=error "$@"
}
