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

# zxcvbn for Windows (the key-word strength), cross-built from Debian's
# source package by script/windows-zxcvbn into a folder of its own, as
# libsodium is.
KLOVERIN_WINDOWS_ZXCVBN_RECIPE=1
: "${KLOVERIN_WINDOWS_ZXCVBN:=/opt/kloverin-windows-sdk/zxcvbn-r${KLOVERIN_WINDOWS_ZXCVBN_RECIPE}}"
export KLOVERIN_WINDOWS_ZXCVBN
