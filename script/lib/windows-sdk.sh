# Where the Windows SDK (Qt and QScintilla cross-built for 64-bit Windows)
# lives. Sourced by the scripts that build it, build with it and test with it.
# The folder name carries every version that goes into it, so that a change
# of any of them builds a new SDK beside the old one instead of mixing them.
KLOVERIN_WINDOWS_QT_VERSION=6.4.2
KLOVERIN_WINDOWS_QSCINTILLA_VERSION=2.13.3
# Raise when the SDK's recipe changes (configure options, patches).
KLOVERIN_WINDOWS_SDK_RECIPE=1
: "${KLOVERIN_WINDOWS_SDK:=/opt/kloverin-windows-sdk/qt${KLOVERIN_WINDOWS_QT_VERSION}-qscintilla${KLOVERIN_WINDOWS_QSCINTILLA_VERSION}-r${KLOVERIN_WINDOWS_SDK_RECIPE}}"
export KLOVERIN_WINDOWS_SDK

# True when a complete SDK is in place (the marker is written last).
windows_sdk_present() {
    [ -f "$KLOVERIN_WINDOWS_SDK/.complete" ]
}

# libsodium for Windows (the strong letters), cross-built from Debian's
# source package by script/windows-libsodium into a folder of its own, so
# that the builds without the SDK have it too and an SDK made before it
# needs no rebuilding.
KLOVERIN_WINDOWS_LIBSODIUM_RECIPE=1
: "${KLOVERIN_WINDOWS_LIBSODIUM:=/opt/kloverin-windows-sdk/libsodium-r${KLOVERIN_WINDOWS_LIBSODIUM_RECIPE}}"
export KLOVERIN_WINDOWS_LIBSODIUM

windows_libsodium_present() {
    [ -f "$KLOVERIN_WINDOWS_LIBSODIUM/.complete" ]
}

# zxcvbn for Windows (the key-word strength), cross-built from Debian's
# source package by script/windows-zxcvbn into a folder of its own, as
# libsodium is.
KLOVERIN_WINDOWS_ZXCVBN_RECIPE=1
: "${KLOVERIN_WINDOWS_ZXCVBN:=/opt/kloverin-windows-sdk/zxcvbn-r${KLOVERIN_WINDOWS_ZXCVBN_RECIPE}}"
export KLOVERIN_WINDOWS_ZXCVBN

windows_zxcvbn_present() {
    [ -f "$KLOVERIN_WINDOWS_ZXCVBN/.complete" ]
}

# apt-get source needs source entries; copies the machine's own Debian
# entries for this release as deb-src, so that no mirror is named here.
# Runs apt-get update through "${as_root[@]}", which the caller sets.
add_source_entries() {
    local codename list=/etc/apt/sources.list.d/kloverin-deb-src
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    local deb822
    deb822=$({ cat /etc/apt/sources.list.d/*.sources 2>/dev/null || true; } | awk -v codename="$codename" '
        function flush() {
            if (stanza != "" && types ~ /(^| )deb( |$)/ && suites ~ ("(^| )" codename)) printf "%s\n", stanza
            stanza = ""; types = ""; suites = ""
        }
        /^[[:space:]]*$/ { flush(); next }
        /^#/ { next }
        /^Types:/ { types = substr($0, 7); stanza = stanza "Types: deb-src\n"; next }
        /^Suites:/ { suites = substr($0, 8) }
        { stanza = stanza $0 "\n" }
        END { flush() }')
    if [ -n "$deb822" ]; then
        printf '%s' "$deb822" | "${as_root[@]}" tee "$list.sources" >/dev/null
    fi
    local oneline
    oneline=$({ cat /etc/apt/sources.list 2>/dev/null || true; } | awk -v codename="$codename" \
        '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i !~ /^\[/) break;
                       if ($(i + 1) ~ ("^" codename)) { $1 = "deb-src"; print } }')
    if [ -n "$oneline" ]; then
        printf '%s\n' "$oneline" | "${as_root[@]}" tee "$list.list" >/dev/null
    fi
    if [ -z "$deb822" ] && [ -z "$oneline" ]; then
        echo "found no Debian $codename entry in the apt sources to copy as deb-src" >&2
        exit 1
    fi
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
}
