#!/usr/bin/env bash
# Installs the build folder given as $1 into a scratch prefix with the cmake
# given as $2, then checks the installed programs, desktop entry, icons,
# manual pages and AppStream data.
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
    # A file manager's "Open with" hands the program one local file.
    [ "$(entry Exec)" = "kloverin %f" ] || fail "Exec=$(entry Exec), expected \"kloverin %f\""
    [ -x "$prefix/bin/$(entry Exec | cut -d' ' -f1)" ] || fail "Exec=$(entry Exec) is not an installed program"
    # Offered for plain text, without a claim to be its default program.
    [ "$(entry MimeType)" = "text/plain;" ] || fail "MimeType=$(entry MimeType), expected text/plain;"
    [ "$(entry Icon)" = kloverin ] || fail "Icon=$(entry Icon), expected kloverin"
    [ "$(entry Name)" = "Кловерин" ] || fail "Name=$(entry Name)"
    [ -n "$(entry GenericName)" ] || fail "no GenericName"
    for keyword in шифр шифрование ключ пароль текст; do
        tr ';' '\n' <<<"$(entry Keywords)" | grep -qxF "$keyword" || fail "Keywords lacks $keyword: $(entry Keywords)"
    done
    # The window's WM_CLASS instance is the program's name (checked on X11
    # by program_starts_on_x11).
    [ "$(entry StartupWMClass)" = kloverin ] || fail "StartupWMClass=$(entry StartupWMClass)"
else
    fail "share/applications/kloverin.desktop is missing"
fi

for size in 16 22 24 32 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/kloverin.png
    file --brief "$png" 2>/dev/null | grep -q "PNG image data, $size x $size" || fail "no $size x $size PNG at $png"
done
svg=$prefix/share/icons/hicolor/scalable/apps/kloverin.svg
file --brief "$svg" 2>/dev/null | grep -q 'SVG' || fail "no SVG at $svg"

for program in kloverin kloverin-cli; do
    page=$prefix/share/man/man1/$program.1.gz
    [ -f "$page" ] || { fail "no manual page $page"; continue; }
    zcat "$page" | grep -q "^\.TH $(tr '[:lower:]' '[:upper:]' <<<"$program") 1 " || fail "$page is not $program's page"
done
metainfo=$prefix/share/metainfo/kloverin.metainfo.xml
if [ -f "$metainfo" ]; then
    grep -q '<mediatype>text/plain</mediatype>' "$metainfo" || fail "the metainfo lists no text/plain media type"
else
    fail "no share/metainfo/kloverin.metainfo.xml"
fi

[ "$failures" -eq 0 ] || exit 1
echo "installed tree OK: $(cd "$prefix" && find . -type f | sort | tr '\n' ' ')"
