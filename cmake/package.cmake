# The Debian package, made by CPack: `cmake --build build --target package` or
# scripts/package.sh. It holds what `cmake --install` puts under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME drifthaul)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "${DH_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DH_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${DH_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "space mining and trading game in 320x200 and 256 colours")
# Debian shows the description as it is written: lines within 80 columns.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Command a mining ship across 25 sectors of space: move within the range of\n"
  "your engine, break up rocks for ore and fight in a keyboard-driven action\n"
  "sequence, trade at stations and moonbases, buy better ships, weapons,\n"
  "armour and engines on planets, research upgrades and jump through\n"
  "hyperspace. Every day the crew eats, and every two weeks it is paid.\n"
  ".\n"
  "The game is drawn in 320x200 pixels and 256 colours and played with the\n"
  "mouse. It comes with its sector map maker, and with a headless runner that\n"
  "plays scripted games without a window.")
set(CPACK_PACKAGE_FILE_NAME drifthaul_${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Packages are made from the build tree the target belongs to, never from a source tree.
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
