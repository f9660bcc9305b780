# Building for Windows from Debian's own source packages: the folders a build
# goes into, the sources fetched with apt-get, and the whole of a small
# library's build. Sourced after as-root.sh by the scripts that build the
# Windows SDK and its libraries; they set as_root (root_or_sudo) and define
# say (a line of progress) before calling these.

# Creates FOLDER owned by whoever runs the script, and holds a lock on it
# until the script ends: a second run building into the same folder waits
# for the first instead of removing what the first is working on. The one
# that waited finds the first one's result, and so should look for it again.
lock_build_folder() { # folder
    "${as_root[@]}" mkdir -p "$1"
    "${as_root[@]}" chown "$(id -u):$(id -g)" "$1"
    exec {build_folder_lock}<"$1"
    if ! flock --nonblock "$build_folder_lock"; then
        say "waiting for another run that builds into $1"
        flock "$build_folder_lock"
    fi
}

# Downloads Debian's source packages (.dsc, upstream and Debian tarballs)
# into the current folder, unless each of them is there already; apt-get's
# output goes to LOG, and is shown if it fails.
fetch_debian_sources() { # log package...
    local log=$1 package missing=()
    shift
    for package in "$@"; do
        ls "$package"_*.dsc >/dev/null 2>&1 || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    if ! apt-get source --print-uris "${missing[0]}" >/dev/null 2>&1; then
        add_source_entries
    fi
    # Run by root, apt downloads as its sandbox user, which must be able to
    # write where the files go: it gets a folder of its own for the download.
    local download sandbox_user=
    download=$(mktemp -d "$PWD/download.XXXXXX")
    if [ "$(id -u)" -eq 0 ]; then
        eval "$(apt-config shell sandbox_user APT::Sandbox::User)"
        if [ -n "$sandbox_user" ] && id -u "$sandbox_user" >/dev/null 2>&1; then
            chown "$sandbox_user" "$download"
        fi
    fi
    if ! (cd "$download" && apt-get source --download-only "${missing[@]}") >"$log" 2>&1; then
        cat "$log" >&2
        rm -rf "$download"
        exit 1
    fi
    mv -f "$download"/* .
    rmdir "$download"
}

# apt-get source needs source entries; copies the machine's own Debian
# entries for this release as deb-src, so that no mirror is named here.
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

# Cross-builds one Debian source package for Windows into PREFIX, a folder
# of its own, once: PREFIX/.complete marks it done, and a later call returns
# at once. The work goes on in PREFIX.build beside it, removed at the end.
# BUILD_STEP, a function, runs in the unpacked source (Debian's patches
# applied) with PREFIX and PREFIX.build as its arguments and errexit on; what
# it prints goes to a log, whose end is shown if it fails.
cross_build_debian_source() { # who prefix source-package build-step
    local who=$1 prefix=$2 source_package=$3 build_step=$4
    [ ! -f "$prefix/.complete" ] || return 0
    root_or_sudo "$who" "to fetch Debian's sources and create $prefix"

    say "building for Windows into $prefix from Debian's source package $source_package"
    script/bootstrap
    lock_build_folder "$prefix"
    if [ -f "$prefix/.complete" ]; then
        say "built meanwhile by the other run: $prefix"
        return 0
    fi

    local project=$PWD work="$prefix.build"
    mkdir -p "$work/sources"
    (cd "$work/sources" && fetch_debian_sources "$work/apt-source.log" "$source_package")
    local dsc
    dsc=$(ls "$work/sources/$source_package"_*.dsc | head -n 1)
    rm -rf "$work/src"
    dpkg-source --no-check -x "$dsc" "$work/src" >"$work/unpack.log" 2>&1 \
        || { cat "$work/unpack.log" >&2; exit 1; }

    # In the background and waited for, since a function called as the
    # condition of an "if" would run with errexit off, whatever it says.
    local log="$work/build.log"
    (
        set -e
        cd "$work/src"
        "$build_step" "$prefix" "$work"
    ) >"$log" 2>&1 &
    if ! wait $!; then
        tail -n 40 "$log" >&2
        echo "$who: failed; the whole log is $log" >&2
        exit 1
    fi

    local version
    version=$(sed -n 's/^Version: //p' "$dsc")
    cd "$project"
    rm -rf "$work"
    touch "$prefix/.complete"
    say "done: $prefix ($source_package $version)"
}
