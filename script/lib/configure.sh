# Configuring a build folder, for the scripts that build the project.
# Sourced from the checkout's top folder.

# Configures the project in FOLDER with CMake and the given options when the
# folder is not configured yet or was configured with other options, so that
# a changed option is never passed over in silence. The options are kept in
# FOLDER/configure-options; when they differ, the folder is configured
# afresh (cmake --fresh), without its old cache, in which an option left out
# would keep its old value. What was built stays, and is rebuilt as far as
# the change reaches (the moc-generated sources are made again, and what
# includes them compiled again).
configure_build_folder() { # folder cmake-option...
    local folder=$1
    shift
    local stamp="$folder/configure-options" options fresh=()
    # The checkout's path too: CMake refuses a cache made in another place.
    options=$(printf '%s\n' "$PWD" "$@")
    if [ -f "$folder/CMakeCache.txt" ]; then
        if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$options" ]; then
            return 0
        fi
        echo "$folder/ was configured with other options (or before they were kept): configuring it afresh"
        fresh=(--fresh)
    fi
    rm -f "$stamp"
    cmake "${fresh[@]}" -S . -B "$folder" "$@"
    printf '%s\n' "$options" >"$stamp"
}
