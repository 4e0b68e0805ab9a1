# Install layout (XDG): the program in bin/, the content and generated sounds in share/hauler/,
# the menu entry and the icon where desktops look for them. The program finds share/hauler/
# beside its own bin/ folder, so any prefix works without an environment variable.
include(GNUInstallDirs)
install(TARGETS hauler RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/hauler
        PATTERN "README.md" EXCLUDE)
install(DIRECTORY ${CMAKE_BINARY_DIR}/generated/sounds DESTINATION ${CMAKE_INSTALL_DATADIR}/hauler)
install(FILES ${CMAKE_SOURCE_DIR}/tools/package/hauler.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/tools/package/hauler.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The build folder looks like an installed share folder from the binary's point of view.
if(NOT EXISTS ${CMAKE_BINARY_DIR}/content)
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/content ${CMAKE_BINARY_DIR}/content SYMBOLIC)
endif()

# `cpack -G DEB` (tools/package.sh): dependencies from the Debian packages of the linked
# libraries (dpkg-shlibdeps), plus what the program opens at run time.
set(CPACK_PACKAGE_NAME hauler)
set(CPACK_PACKAGE_VENDOR "Hauler developers")
set(CPACK_PACKAGE_CONTACT "Hauler developers <hauler@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D truck-parking game")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Opened at run time, not linked: the fonts of every text, the GL driver and EGL of the window.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1-mesa-dri, libegl1")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Drive a truck through 15 levels to its parking points before the time runs out.")
set(CPACK_GENERATOR DEB)
include(CPack)
