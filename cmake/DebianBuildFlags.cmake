# Builds with Debian's hardening flags as dpkg-buildflags gives them for a
# package (stack protector, fortified C library calls, format checks,
# read-only relocations resolved at start), so that the programs in the
# Debian package are hardened like the distribution's own. The build type
# keeps choosing optimisation and debug information, which is why -O and -g
# are left out. Off where dpkg-buildflags is missing, for Windows, and for
# Debug builds, in which fortified calls need an optimisation they lack.

find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(DPKG_BUILDFLAGS AND UNIX AND NOT APPLE AND NOT CMAKE_CROSSCOMPILING AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(debian_flags_default ON)
else()
    set(debian_flags_default OFF)
endif()
option(KLOVERIN_DEBIAN_BUILD_FLAGS "Build with the hardening flags of dpkg-buildflags" ${debian_flags_default})

function(kloverin_debian_build_flags variable out)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${DPKG_BUILDFLAGS} --get ${variable}
        # Paths in the debug data then start at the source folder.
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(O.*|g.*)$")
    set(${out} ${flags} PARENT_SCOPE)
endfunction()

if(KLOVERIN_DEBIAN_BUILD_FLAGS)
    if(NOT DPKG_BUILDFLAGS)
        message(FATAL_ERROR "KLOVERIN_DEBIAN_BUILD_FLAGS needs dpkg-buildflags (package dpkg-dev)")
    endif()
    kloverin_debian_build_flags(CPPFLAGS cppflags)
    kloverin_debian_build_flags(CXXFLAGS cxxflags)
    kloverin_debian_build_flags(LDFLAGS ldflags)
    # dpkg-buildflags leaves the map out when the source folder's path has a
    # character it would have to quote (a space, a Cyrillic letter); given
    # here, it reaches the compiler as one argument whatever the path holds.
    if(NOT cxxflags MATCHES "-f(file|debug)-prefix-map=")
        list(APPEND cxxflags "-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.")
    endif()
    add_compile_options(${cppflags} ${cxxflags})
    add_link_options(${ldflags})
    list(JOIN cppflags " " shown_cppflags)
    list(JOIN cxxflags " " shown_cxxflags)
    list(JOIN ldflags " " shown_ldflags)
    message(STATUS "Debian build flags: ${shown_cppflags} ${shown_cxxflags} ${shown_ldflags}")
endif()
