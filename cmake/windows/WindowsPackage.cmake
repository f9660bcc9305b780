# What the Windows packages carry beside the programs: the Qt and QScintilla
# DLLs with the two plugins the window needs, Qt's Russian translation, the
# MinGW runtime, and a qt.conf that tells Qt to look beside the program.
# Both packages (the NSIS installer and the portable zip) install this tree.

set(sdk_bin "${QT6_INSTALL_PREFIX}/bin")
set(sdk_plugins "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}")

install(FILES
    ${sdk_bin}/Qt6Core.dll
    ${sdk_bin}/Qt6Gui.dll
    ${sdk_bin}/Qt6Widgets.dll
    ${sdk_bin}/qscintilla2_qt6.dll
    ${sdk_bin}/libstdc++-6.dll
    ${sdk_bin}/libgcc_s_seh-1.dll
    ${sdk_bin}/libwinpthread-1.dll
    DESTINATION .)
install(FILES ${sdk_plugins}/platforms/qwindows.dll DESTINATION platforms)
install(FILES ${sdk_plugins}/styles/qwindowsvistastyle.dll DESTINATION styles)
install(FILES ${KLOVERIN_QT_RUSSIAN_TRANSLATION} DESTINATION translations)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/qt.conf DESTINATION .)
# The SDK's DLLs keep their symbols for debugging; the packages do not need
# them (a third of the size).
install(CODE "
    file(GLOB_RECURSE shipped_dlls \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\")
    foreach(dll IN LISTS shipped_dlls)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${dll}\" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()")

set(CPACK_GENERATOR NSIS ZIP)
# Everything at the top of the installation folder (Debian's package puts it
# under /usr).
set(CPACK_PACKAGING_INSTALL_PREFIX "")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_PACKAGE_FILE_NAME kloverin-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Kloverin)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Kloverin)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/CPackPerGenerator.cmake)
# The installer's own template: CMake's, in Unicode and in Russian.
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})

set(CPACK_NSIS_PACKAGE_NAME "Кловерин ${PROJECT_VERSION}")
set(CPACK_NSIS_DISPLAY_NAME "Кловерин")
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/resources/kloverin.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/resources/kloverin.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME kloverin.exe)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
# The Start-menu entry, with the program's own icon.
set(CPACK_PACKAGE_EXECUTABLES kloverin "Кловерин")
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# Explorer's "Open with" for .txt (cmake/windows/OpenWith.nsh), added by the
# install and removed by the uninstall.
set(CPACK_NSIS_KLOVERIN_OPEN_WITH "${CMAKE_CURRENT_LIST_DIR}/OpenWith.nsh")
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "!insertmacro KloverinRegisterOpenWith")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "!insertmacro KloverinUnregisterOpenWith")
