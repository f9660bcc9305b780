#!/usr/bin/env bash
# Builds the Debian package of the build folder given as $1 with the cpack
# given as $2 into a scratch folder, then checks its control fields and files,
# runs lintian on it (any error or warning fails), and validates and composes
# its AppStream data.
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
    ./usr/share/metainfo/kloverin.metainfo.xml \
    ./usr/share/man/man1/kloverin.1.gz ./usr/share/man/man1/kloverin-cli.1.gz \
    ./usr/share/doc/kloverin/copyright ./usr/share/doc/kloverin/changelog.Debian.gz \
    ./usr/share/icons/hicolor/scalable/apps/kloverin.svg; do
    grep -qxF "$path" <<<"$contents" || fail "package lacks $path"
done
for size in 16 22 24 32 48 64 128 256; do
    grep -qxF "./usr/share/icons/hicolor/${size}x${size}/apps/kloverin.png" <<<"$contents" \
        || fail "package lacks the ${size}x${size} icon"
done

tree=$work/tree
dpkg-deb --extract "$deb" "$tree"
version=$(field Version)
changelog_version=$(zcat "$tree/usr/share/doc/kloverin/changelog.Debian.gz" | dpkg-parsechangelog -l - -S Version)
[ "$changelog_version" = "$version" ] \
    || fail "changelog.Debian.gz is for $changelog_version, the package is $version"
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$tree/usr/share/metainfo/kloverin.metainfo.xml" | head -n 1)
[ "$release" = "${version%-*}" ] || fail "the metainfo's newest release is $release, the program is ${version%-*}"
for program in kloverin kloverin-cli; do
    binary=$tree/usr/bin/$program
    file --brief "$binary" | grep -q ', stripped' || fail "$program is not stripped"
    # Read whole first: grep -q would stop reading early, and the broken
    # pipe would count as a failure.
    sections=$(readelf --wide --section-headers "$binary")
    segments=$(readelf --wide --program-headers "$binary")
    dynamic=$(readelf --wide --dynamic "$binary")
    symbols=$(readelf --wide --dyn-syms "$binary")
    grep -qF ' .comment ' <<<"$sections" && fail "$program keeps its .comment section"
    # The marks of the hardening flags: relocations read-only and resolved
    # at start, a stack protector.
    grep -q GNU_RELRO <<<"$segments" || fail "$program has no RELRO segment"
    grep -qE 'BIND_NOW|FLAGS.*\<NOW\>' <<<"$dynamic" || fail "$program is not linked with -z now"
    grep -q __stack_chk_fail <<<"$symbols" || fail "$program has no stack protector"
done

# Debian's own checks: any error or warning fails, and what lintian says is
# shown either way.
command -v lintian >/dev/null || { fail "lintian is not installed (see script/bootstrap)"; exit 1; }
lintian_report=$(lintian --info --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges') || true
echo "lintian: ${lintian_report:-no tags}"
if grep -E '^[EW]: ' <<<"$lintian_report" >/dev/null; then
    fail "lintian reports errors or warnings"
fi

# What software centres read: the metainfo is valid, and composing the
# package's tree gives a catalogue with the program in it.
appstreamcli validate --no-net "$tree/usr/share/metainfo/kloverin.metainfo.xml" \
    || fail "appstreamcli validate rejects the metainfo"
appstreamcli compose --no-net --prefix=/usr --origin=kloverin --result-root="$work/compose" \
    "$tree" >"$work/compose.log" 2>&1 || { cat "$work/compose.log" >&2; fail "appstreamcli compose failed"; }
catalogue=$(find "$work/compose" -name 'kloverin.xml.gz' | head -n 1)
if [ -z "$catalogue" ] || ! zcat "$catalogue" | grep -q '<id>org.example.kloverin</id>'; then
    cat "$work/compose.log" >&2
    fail "appstreamcli compose gives no catalogue entry for the program"
fi
zcat "$catalogue" 2>/dev/null | grep -q '<mediatype>text/plain</mediatype>' \
    || fail "the catalogue entry offers the program for no text/plain"

[ "$failures" -eq 0 ] || exit 1
echo "$(basename "$deb") OK; Depends: $depends"
