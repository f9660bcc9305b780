# Cross compiling for 64-bit Windows with Debian's MinGW-w64 (posix threads:
# Qt 6 needs std::thread). Used for the Windows SDK build and the program.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KLOVERIN_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   ${KLOVERIN_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KLOVERIN_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER  ${KLOVERIN_MINGW_TRIPLET}-windres)

# Libraries and headers come from the cross prefixes only; programs (moc, uic,
# rcc, cmake helpers) are the build machine's own.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${KLOVERIN_MINGW_TRIPLET})
# The prefixes given on the command line (the Windows SDK) hold Windows
# libraries too.
list(APPEND CMAKE_FIND_ROOT_PATH ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
