#!/usr/bin/env bash
# Where each embedded font comes from, and how to fetch it again. The build never runs this: the
# fonts and their licence files are committed. Run it (as root, or as a user who may use sudo) to
# refresh them, then look at `git diff --stat` and rebuild.
#
#   Roboto-{Bold,Medium,Regular,Black,BoldItalic,Thin}.ttf   Debian fonts-roboto-unhinted
#   DSEG7Classic-Bold.ttf, DSEG14ClassicMini-Regular.ttf     Debian fonts-dseg
#   Quicksand-Regular.ttf (stands in for Caviar Dreams)      Debian fonts-quicksand
#   BowlbyOne-Regular.ttf                                    npm @expo-google-fonts/bowlby-one
#   LuckiestGuy-Regular.ttf                                  npm @expo-google-fonts/luckiest-guy
#   Arrows-Regular.ttf                                       make-arrows-font.py (python3-fonttools)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

debian_packages=(fonts-roboto-unhinted fonts-dseg fonts-quicksand python3-fonttools)
missing=()
for package in "${debian_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
# npm: the one that comes with Node.js when there is one, else Debian's.
command -v npm >/dev/null || missing+=(npm)
if [ "${#missing[@]}" -gt 0 ]; then
    as_root apt-get update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
fi

# Debian packages: copied as they are installed.
roboto=/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF
for style in Bold Medium Regular Black BoldItalic Thin; do
    cp "$roboto/Roboto-$style.ttf" "$here/Roboto-$style.ttf"
done
{
    echo "Roboto-*.ttf: Debian package fonts-roboto-unhinted."
    echo "Copyright 2015 Google Inc. Licensed under the Apache License, Version 2.0:"
    echo
    cat /usr/share/common-licenses/Apache-2.0
} >"$here/LICENSE-Roboto.txt"

cp /usr/share/fonts/truetype/dseg/DSEG7Classic-Bold.ttf "$here/DSEG7Classic-Bold.ttf"
cp /usr/share/fonts/truetype/dseg/DSEG14ClassicMini-Regular.ttf "$here/DSEG14ClassicMini-Regular.ttf"
{
    echo "DSEG7Classic-Bold.ttf, DSEG14ClassicMini-Regular.ttf: Debian package fonts-dseg."
    echo
    cat /usr/share/doc/fonts-dseg/copyright
} >"$here/LICENSE-DSEG.txt"

cp /usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf "$here/Quicksand-Regular.ttf"
{
    echo "Quicksand-Regular.ttf: Debian package fonts-quicksand."
    echo
    cat /usr/share/doc/fonts-quicksand/copyright
} >"$here/LICENSE-Quicksand.txt"

# npm packages: packed into a temporary folder, the TTF and the font's licence taken out.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fetch_npm_font() {
    local package="$1" ttf="$2" target="$3" licence="$4"
    (cd "$work" && npm pack --silent "$package" >/dev/null)
    local tarball
    tarball="$(ls "$work"/*.tgz)"
    mkdir -p "$work/unpacked"
    tar -xzf "$tarball" -C "$work/unpacked"
    cp "$work/unpacked/package/$ttf" "$here/$target"
    {
        echo "$target: npm package $package ($(basename "$tarball" .tgz))."
        echo
        cat "$work/unpacked/package/LICENSE_FONT"
    } >"$here/$licence"
    rm -rf "$work/unpacked" "$tarball"
}
fetch_npm_font @expo-google-fonts/bowlby-one 400Regular/BowlbyOne_400Regular.ttf BowlbyOne-Regular.ttf \
    LICENSE-BowlbyOne.txt
fetch_npm_font @expo-google-fonts/luckiest-guy 400Regular/LuckiestGuy_400Regular.ttf LuckiestGuy-Regular.ttf \
    LICENSE-LuckiestGuy.txt

# Generated: the same bytes on every run.
/usr/bin/python3 "$here/make-arrows-font.py" "$here/Arrows-Regular.ttf"

ls -l "$here"/*.ttf
