# SPDX-FileCopyrightText: 2026 The mathlesson developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the package's tests: packs the build tree BUILD into one .deb in a new scratch
# folder, removed on exit, and sets deb to its path.
#   pack_deb BUILD
pack_deb() {
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    cpack -G DEB --config "$1/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1 || {
        cat "$scratch/cpack.log"
        exit 1
    }
    local debs=("$scratch"/*.deb)
    [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "expected one .deb, got: ${debs[*]}"; exit 1; }
    deb=${debs[0]}
}
