#!/usr/bin/env bash
# Installs the build packages, builds the VST3 and VST2 plug-ins in Release, installs them where
# Linux hosts look for them (~/.vst3 and ~/.vst of the calling user, also under sudo) and renders
# a demo phrase through the VST3 into a WAV file.
# Run as root, or as a user who may use sudo.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

build="${TARVIK_ROOT}/build-release"
artefacts="${build}/Tarvik_artefacts/Release"
demo="${build}/tarvik-demo.wav"

"${TARVIK_ROOT}/scripts/install-deps.sh"

say "Building the plug-ins (Release) in ${build}"
as_user cmake -S "${TARVIK_ROOT}" -B "${build}" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTARVIK_BUILD_TESTS=OFF -DTARVIK_BUILD_BENCH=OFF -DTARVIK_BUILD_TOOLS=ON
as_user cmake --build "${build}" --parallel "$(nproc)" --target Tarvik_VST3 Tarvik_VST tarvik_host

say "Installing into ${TARVIK_HOME}/.vst3 and ${TARVIK_HOME}/.vst"
as_user mkdir -p "${TARVIK_HOME}/.vst3" "${TARVIK_HOME}/.vst"
as_user rm -rf "${TARVIK_HOME}/.vst3/Tarvik.vst3"
as_user cp -R "${artefacts}/VST3/Tarvik.vst3" "${TARVIK_HOME}/.vst3/"
as_user cp "${artefacts}/VST/Tarvik.so" "${TARVIK_HOME}/.vst/Tarvik.so"

say "Rendering the demo phrase through ${TARVIK_HOME}/.vst3/Tarvik.vst3"
as_user "${build}/tools/tarvik_host" "${TARVIK_HOME}/.vst3/Tarvik.vst3" --out "${demo}" > "${build}/tarvik-demo.txt"
tail -n 4 "${build}/tarvik-demo.txt"

cat <<DONE

Installed:
  ${TARVIK_HOME}/.vst3/Tarvik.vst3
  ${TARVIK_HOME}/.vst/Tarvik.so
Demo phrase rendered to:
  ${demo}
DONE
