#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing and fuzzing Tarvik need.
# Run as root, or as a user who may use sudo.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

packages=(
    # build tools
    cmake ninja-build g++ pkg-config
    # JUCE 7 sources with their CMake package (pulls in the X11, ALSA, freetype and GTK headers
    # JUCE's modules include) and the VST2 interface headers
    juce-modules-source fst-dev libpng-dev libjpeg-dev libfreetype-dev libasound2-dev libx11-dev
    # tests and benchmarks; the editor tests run under a virtual X display, where the tests of
    # the built plug-ins' editors move the pointer through the XTEST extension
    libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth libxtst6
    # fuzzing (clang's libFuzzer runtime)
    clang libclang-rt-14-dev
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "${package}" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("${package}")
    fi
done

if [ "${#missing[@]}" -eq 0 ]; then
    echo "All build packages are installed."
    exit 0
fi

say "Installing ${missing[*]}"
as_root apt-get update
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
