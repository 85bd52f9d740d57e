#!/usr/bin/env bash
# Installs the build tree given as $1 into a temporary prefix and checks what landed there.
set -euo pipefail
build=$1
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
prefix=$dest/usr
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*"; exit 1; }
id=org.tivra.Tivra
entry=$prefix/share/applications/$id.desktop
for f in bin/tivra bin/tivra-cli; do [[ -x $prefix/$f ]] || fail "$f is not installed as a program"; done
for f in share/icons/hicolor/scalable/apps/$id.svg share/metainfo/$id.metainfo.xml share/man/man1/tivra-cli.1.gz share/man/man1/tivra.1.gz share/doc/tivra/changelog.gz \
         share/tivra/lang/hu.txt share/tivra/lang/en.txt "${entry#"$prefix"/}"; do
  [[ -s $prefix/$f ]] || fail "$f is missing"
done

desktop-file-validate "$entry" || fail "desktop-file-validate rejects the desktop entry"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli rejects the metainfo"
# The entry starts the installed program and shows the installed icon.
grep -qx 'Exec=tivra %f' "$entry" || fail "Exec= does not start tivra with a file"
grep -qx "Icon=$id" "$entry" || fail "Icon= does not name the installed icon"
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/$id.svg" || fail "the icon is not an SVG"
gzip -t "$prefix/share/man/man1/tivra-cli.1.gz" || fail "the man page is not gzip"
zcat "$prefix/share/man/man1/tivra-cli.1.gz" | grep -q '^\.TH TIVRA-CLI 1' || fail "the man page has no title line"

version=$("$prefix/bin/tivra-cli" --version) || fail "the installed tivra-cli --version fails"
[[ $version == "tivra-cli v"* ]] || fail "unexpected version line: $version"
# It reads a subtitle too, not only its version.
printf 'WEBVTT\n\n00:01.000 --> 00:02.000\nHello\n' > "$dest/a.vtt"
"$prefix/bin/tivra-cli" info "$dest/a.vtt" | grep -q '"rows": 1' || fail "the installed tivra-cli cannot read a file"
echo "installed and valid: $version"
