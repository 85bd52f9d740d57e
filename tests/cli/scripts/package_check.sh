#!/usr/bin/env bash
# Builds the Debian package of the build tree $1 into a temporary folder (CPack, a few seconds)
# and checks its control fields and file list. Skipped (77) without dpkg-deb.
set -euo pipefail
build=$1
command -v dpkg-deb >/dev/null || { echo "SKIP: dpkg-deb is not installed"; exit 77; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
deb=$(ls "$out"/tivra_*.deb)
fail() { echo "FAIL: $*"; exit 1; }
[[ $(dpkg-deb -f "$deb" Package) == tivra ]] || fail "the package is not named tivra"
depends=$(dpkg-deb -f "$deb" Depends)
# What the programs link and what they load at run time.
for dep in libqt6widgets6 libmpv2 libuchardet0 qt6-qpa-plugins; do
  [[ $depends == *"$dep"* ]] || fail "Depends lacks $dep: $depends"
done
files=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for f in ./usr/bin/tivra ./usr/bin/tivra-cli ./usr/share/applications/org.tivra.Tivra.desktop \
         ./usr/share/icons/hicolor/scalable/apps/org.tivra.Tivra.svg ./usr/share/metainfo/org.tivra.Tivra.metainfo.xml \
         ./usr/share/man/man1/tivra-cli.1.gz ./usr/share/man/man1/tivra.1.gz ./usr/share/doc/tivra/changelog.gz; do
  grep -qx -- "$f" <<<"$files" || fail "$f is not in the package"
done
echo "package ok: $(basename "$deb"): $depends"
