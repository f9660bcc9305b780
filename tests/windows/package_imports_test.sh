#!/usr/bin/env bash
# Every DLL that a shipped program or DLL imports is shipped beside it or is
# part of Windows itself: the portable zip runs on a Windows with nothing else
# installed.
#
#   package_imports_test.sh PACKAGE_ZIP SYSTEM_DLL_LIST
set -uo pipefail
zip=${1:?usage: $0 PACKAGE_ZIP SYSTEM_DLL_LIST}
system_list=${2:?usage: $0 PACKAGE_ZIP SYSTEM_DLL_LIST}
objdump=x86_64-w64-mingw32-objdump

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -f "$zip" ] || { echo "package_imports_test: no package at $zip" >&2; exit 1; }
(cd "$work" && cmake -E tar xf "$zip") || exit 1

shipped=$(find "$work" -type f \( -iname '*.dll' -o -iname '*.exe' \) -printf '%f\n' | tr '[:upper:]' '[:lower:]' | sort -u)
system=$(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$system_list" | tr '[:upper:]' '[:lower:]' | sort -u)

failures=0
checked=0
while IFS= read -r binary; do
    checked=$((checked + 1))
    imports=$("$objdump" -p "$binary" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr '[:upper:]' '[:lower:]')
    [ -n "$imports" ] || { echo "no import table read from ${binary#$work/}" >&2; failures=$((failures + 1)); }
    for dll in $imports; do
        if ! grep -qxF "$dll" <<<"$shipped" && ! grep -qxF "$dll" <<<"$system" \
            && [[ "$dll" != api-ms-win-* ]]; then
            echo "${binary#$work/} imports $dll, which is neither shipped nor part of Windows" >&2
            failures=$((failures + 1))
        fi
    done
done < <(find "$work" -type f \( -iname '*.dll' -o -iname '*.exe' \))

[ "$checked" -gt 0 ] || { echo "package_imports_test: no program or DLL in $zip" >&2; exit 1; }
[ "$failures" -eq 0 ] || exit 1
echo "package_imports_test: the imports of $checked programs and DLLs are all shipped or part of Windows"
