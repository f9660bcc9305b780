#!/usr/bin/env bash
# Installs the build folder given as $1 into a scratch prefix with the cmake
# given as $2, then checks the installed programs, desktop entry and icons.
set -euo pipefail
build=$1
cmake=${2:-cmake}

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

for program in kloverin kloverin-cli; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is missing or not executable"
done

desktop=$prefix/share/applications/kloverin.desktop
if [ -f "$desktop" ]; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects kloverin.desktop"
    entry() { sed -n "s/^$1=//p" "$desktop"; }
    [ -x "$prefix/bin/$(entry Exec)" ] || fail "Exec=$(entry Exec) is not an installed program"
    [ "$(entry Icon)" = kloverin ] || fail "Icon=$(entry Icon), expected kloverin"
    [ "$(entry Name)" = "Кловерин" ] || fail "Name=$(entry Name)"
else
    fail "share/applications/kloverin.desktop is missing"
fi

png=$prefix/share/icons/hicolor/32x32/apps/kloverin.png
svg=$prefix/share/icons/hicolor/scalable/apps/kloverin.svg
file --brief "$png" 2>/dev/null | grep -q 'PNG image data, 32 x 32' || fail "no 32 x 32 PNG at $png"
file --brief "$svg" 2>/dev/null | grep -q 'SVG' || fail "no SVG at $svg"

[ "$failures" -eq 0 ] || exit 1
echo "installed tree OK: $(cd "$prefix" && find . -type f | sort | tr '\n' ' ')"
