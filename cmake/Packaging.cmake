# What `cmake --install` puts where, and the Debian package made of it by `cpack -G DEB` in the build folder. The
# desktop entry starts `orbelin-start`, which gives the program a folder of the user's own with --home.
include(GNUInstallDirs)

install(TARGETS orbelin orbelin-admin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS packaging/orbelin-start DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES packaging/orbelin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/orbelin.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orbelin)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orbelin)
set(CPACK_PACKAGE_VENDOR Orbelin)
set(CPACK_PACKAGE_CONTACT "Orbelin <orbelin@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Sales, stock and invoicing for a wholesaler of electrical materials")
set(CPACK_PACKAGE_DESCRIPTION "Articles and prices, quotes, orders, warehouse slips, delivery notes, invoices, stock,
purchasing, printing and the transfer to the accounting, by keyboard, for many users on SQLite or PostgreSQL.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the libraries do not say: the window system's plugin, Dutch standard buttons, the icons, the fonts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-translations-l10n, breeze-icon-theme, fonts-dejavu-core, fonts-liberation")
include(CPack)
