# The Debian package: `cpack -G DEB` in a build folder writes ravelin-g_<version>_<arch>.deb from
# the install rules (the programs, the window module, the textures, the manual pages, the desktop
# entry, the icon and the metainfo file), installed under /usr. Its dependencies are worked out by
# dpkg-shlibdeps from the libraries the programs link, plus Leaflet, which the web map copies
# beside its page at run time, and Qt's platform plugins.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ravelin-g)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Ravelin G")
set(CPACK_PACKAGE_CONTACT "Ravelin G developers <ravelin-g@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "map maker for saved worlds of the game Minecraft (Alpha and Beta)")
set(CPACK_PACKAGE_DESCRIPTION
    "Ravelin G draws maps of saved worlds of the game Minecraft in its Alpha and Beta formats, up to release 1.1, the Nether and The End included: a command-line renderer that writes PNG images or zoomable web maps, a Qt desktop interface that composes stacks of layers and runs them as render jobs, and a post processor that merges, rotates and colours the layer images.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Staged through DESTDIR, so that install code sees the real prefix (the desktop entry names the
# interface by its full path).
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS libjs-leaflet)
# The interface's window on an X11 display comes from Qt's platform plugins, which Qt loads at run
# time rather than links (libqt6gui6 only recommends them).
if(RAVELIN_BUILD_INTERFACE)
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", qt6-qpa-plugins")
endif()
include(CPack)
