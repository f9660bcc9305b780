# How the scripts run a command as root, for installing packages and for
# folders under /opt. Sourced by the scripts that need it.

# Sets the array as_root to what runs a command as root: nothing when the
# script is root already, sudo otherwise. Without sudo the script stops
# here, saying which script needed root and what for:
#
#   root_or_sudo script/windows-sdk "to install packages and create $folder"
#   "${as_root[@]}" mkdir -p "$folder"
root_or_sudo() { # who what-for
    if [ "$(id -u)" -eq 0 ]; then
        as_root=()
    elif command -v sudo >/dev/null 2>&1; then
        as_root=(sudo)
    else
        echo "$1: needs root or sudo $2" >&2
        exit 1
    fi
}
