#!/usr/bin/env bash
# Builds the Debian package of the build folder given as $1 with the cpack
# given as $2 into a scratch folder, then checks its control fields and files.
set -euo pipefail
build=$1
cpack=${2:-cpack}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log" >&2; exit 1; }
deb=$(find "$work" -maxdepth 1 -name '*.deb')
[ -n "$deb" ] || { echo "FAIL: no .deb made" >&2; cat "$work/cpack.log" >&2; exit 1; }

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
field() { dpkg-deb --field "$deb" "$1"; }

[ "$(field Package)" = kloverin ] || fail "Package: $(field Package)"
[ "$(field Section)" = utils ] || fail "Section: $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
for library in libc6 libstdc++6 libqt6widgets6 libqt6gui6 libqt6core6 libqscintilla2-qt6; do
    grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done

contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}')
for path in ./usr/bin/kloverin ./usr/bin/kloverin-cli \
    ./usr/share/applications/kloverin.desktop \
    ./usr/share/icons/hicolor/32x32/apps/kloverin.png \
    ./usr/share/icons/hicolor/scalable/apps/kloverin.svg; do
    grep -qxF "$path" <<<"$contents" || fail "package lacks $path"
done

[ "$failures" -eq 0 ] || exit 1
echo "$(basename "$deb") OK; Depends: $depends"
