# Cross builds for Windows run their tests under Wine, and take GoogleTest
# from its sources (Debian ships the library for Linux only).

set(KLOVERIN_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
# The DLLs the programs need at run time: the MinGW runtime and, when the
# window is built, Qt and QScintilla from the Windows SDK.
execute_process(
    COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
    OUTPUT_VARIABLE mingw_libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(mingw_runtime_dir ${mingw_libstdcxx} DIRECTORY)
set(KLOVERIN_WINDOWS_DLL_PATH "${mingw_runtime_dir}" "/usr/${KLOVERIN_MINGW_TRIPLET}/lib")
if(DEFINED ENV{KLOVERIN_WINDOWS_SDK})
    list(PREPEND KLOVERIN_WINDOWS_DLL_PATH "$ENV{KLOVERIN_WINDOWS_SDK}/bin")
endif()
list(JOIN KLOVERIN_WINDOWS_DLL_PATH ":" dll_path_argument)
set(CMAKE_CROSSCOMPILING_EMULATOR
    "${PROJECT_SOURCE_DIR}/tests/windows/wine-run.sh;${KLOVERIN_WINE_PREFIX};${dll_path_argument}")

if(KLOVERIN_BUILD_TESTS)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()

# Qt's Russian translation is the same file on every system: the Linux one.
set(KLOVERIN_QT_RUSSIAN_TRANSLATION /usr/share/qt6/translations/qtbase_ru.qm)
