# The Debian package: `cpack -G DEB` in the build folder after a build. It holds what
# `cmake --install` puts under /usr: the programs, the shipped data, the help and the
# manual, the desktop entries, file types, icons and manual pages.
set(CPACK_PACKAGE_NAME "kelvista")
set(CPACK_PACKAGE_VENDOR "Vantorel")
set(CPACK_PACKAGE_CONTACT "Vantorel <kelvista@vantorel.invalid>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "refrigeration load of cold rooms and the plant duty to hold it")
set(CPACK_PACKAGE_DESCRIPTION
  "Kelvista calculates the refrigeration load of a cold room, a refrigerated store for food
products: fabric transmission, door infiltration, ventilation, product cooling, freezing and
respiration, people, lighting, equipment, defrost heaters and unit fans, and the plant duty
that holds them. It comes with databases of food products, building materials, wall
composites, room templates and the design climate of weather stations worldwide, moist-air
calculators and a command-line tool (kelvista-cli).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link, the Qt platform and picture plugins they load, the fonts
# the reports are set in, and the desktop tools the Help menu and the file types use.
# The shared-library scan adds the exact versions of every linked library besides.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6printsupport6 (>= 6.4), \
libqt6network6 (>= 6.4), libqt6svg6 (>= 6.4), qt6-qpa-plugins, qt6-image-formats-plugins, \
libgif7, libpugixml1v5, fonts-dejavu-core, fonts-liberation2, shared-mime-info")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, desktop-file-utils")
include(CPack)
