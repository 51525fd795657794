# What `cmake --install` puts under its prefix, and the files made for it here: the icons from
# the ship tile of the built data, the desktop entries, the AppStream metadata and the doc files.
# The programs find their data at ../share/games/drifthaul from their own file
# (toolkit/play_dir.h), so these places belong together and are fixed.
#
# The programs go into games/ under the system prefixes /usr and /usr/local, as the file system
# hierarchy places games (and Debian puts both on every user's PATH), and into bin/ under any
# other prefix, such as ~/.local, whose bin/ is the one on the PATH. The choice is made at
# install time because `cmake --install --prefix` picks the prefix then.

set(DH_PACKAGE_MAINTAINER "The Drifthaul developers <drifthaul@users.noreply.github.com>"
    CACHE STRING "The packages' maintainer, as \"Name <address>\"")
set(DH_HOMEPAGE_URL "https://github.com/drifthaul/drifthaul" CACHE STRING "The project's home")
set(DH_SCREENSHOT_BASE_URL "https://raw.githubusercontent.com/drifthaul/drifthaul/main/"
    CACHE STRING "Where the README's pictures are published, for the AppStream screenshots")

set(DH_GAMES_DATA_DIR share/games/drifthaul)
set(DH_DOC_DIR share/doc/drifthaul)
set(DH_APPSTREAM_ID io.github.drifthaul.Drifthaul)
set(DH_PROGRAMS game:drifthaul mapmaker:drifthaul-mapmaker headless:drifthaul-headless)

# --- icons -----------------------------------------------------------------------------------
set(DH_ICON_SIZES 32 48 64 128 256)
include(${CMAKE_SOURCE_DIR}/cmake/icons.cmake)
dh_icons(${DH_ICON_SIZES})

# --- doc files and metadata made from CHANGELOG.md and README.md ----------------------------
add_subdirectory(${CMAKE_SOURCE_DIR}/tools/release_files ${CMAKE_BINARY_DIR}/tools/release_files)
find_program(DH_GZIP gzip REQUIRED)
set(DH_DOC_BUILD_DIR ${CMAKE_BINARY_DIR}/doc)
set(DH_METAINFO ${CMAKE_BINARY_DIR}/metainfo/${DH_APPSTREAM_ID}.metainfo.xml)
add_custom_command(
  OUTPUT ${DH_DOC_BUILD_DIR}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DH_DOC_BUILD_DIR}
  COMMAND release_files debian-changelog ${CMAKE_SOURCE_DIR}/CHANGELOG.md ${PROJECT_VERSION}
          ${DH_PACKAGE_MAINTAINER} ${DH_DOC_BUILD_DIR}/changelog
  COMMAND ${DH_GZIP} -9nf ${DH_DOC_BUILD_DIR}/changelog
  DEPENDS release_files ${CMAKE_SOURCE_DIR}/CHANGELOG.md
  COMMENT "Making the changelog"
  VERBATIM)
set(DH_METAINFO_TEMPLATE ${CMAKE_SOURCE_DIR}/assets/desktop/drifthaul.metainfo.xml.in)
add_custom_command(
  OUTPUT ${DH_METAINFO}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/metainfo
  COMMAND release_files metainfo ${DH_METAINFO_TEMPLATE} ${CMAKE_SOURCE_DIR}/CHANGELOG.md
          ${CMAKE_SOURCE_DIR}/README.md ${PROJECT_VERSION} ${DH_HOMEPAGE_URL}
          ${DH_SCREENSHOT_BASE_URL} ${DH_METAINFO}
  DEPENDS release_files ${DH_METAINFO_TEMPLATE} ${CMAKE_SOURCE_DIR}/CHANGELOG.md
          ${CMAKE_SOURCE_DIR}/README.md
  COMMENT "Making the AppStream metadata"
  VERBATIM)
add_custom_command(
  OUTPUT ${DH_DOC_BUILD_DIR}/guide.md
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DH_DOC_BUILD_DIR}
  COMMAND release_files guide ${CMAKE_SOURCE_DIR}/README.md ${DH_DOC_BUILD_DIR}/guide.md
  DEPENDS release_files ${CMAKE_SOURCE_DIR}/README.md
  COMMENT "Making the player's guide"
  VERBATIM)
add_custom_target(release_files_made ALL DEPENDS ${DH_DOC_BUILD_DIR}/changelog.gz ${DH_METAINFO}
                                               ${DH_DOC_BUILD_DIR}/guide.md)

# --- manual pages ------------------------------------------------------------------------------
add_subdirectory(${CMAKE_SOURCE_DIR}/tools/manpages ${CMAKE_BINARY_DIR}/tools/manpages)
set(DH_MAN_DIR ${CMAKE_BINARY_DIR}/man)
set(DH_MAN_PAGES drifthaul drifthaul-mapmaker drifthaul-headless)
set(DH_MAN_FILES)
set(DH_MAN_PLAIN)
foreach(page IN LISTS DH_MAN_PAGES)
  list(APPEND DH_MAN_PLAIN ${DH_MAN_DIR}/${page}.6)
  list(APPEND DH_MAN_FILES ${DH_MAN_DIR}/${page}.6.gz)
endforeach()
add_custom_command(
  OUTPUT ${DH_MAN_PLAIN} ${DH_MAN_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DH_MAN_DIR}
  COMMAND make_manpages ${DH_MAN_DIR} ${PROJECT_VERSION} ${CMAKE_SOURCE_DIR}/CHANGELOG.md
  COMMAND ${DH_GZIP} -9nkf ${DH_MAN_PLAIN}
  DEPENDS make_manpages ${CMAKE_SOURCE_DIR}/CHANGELOG.md
  COMMENT "Making the manual pages"
  VERBATIM)
add_custom_target(manpages ALL DEPENDS ${DH_MAN_FILES})

# --- what is installed -------------------------------------------------------------------------
install(CODE "
  if(CMAKE_INSTALL_PREFIX MATCHES \"^/usr(/local)?/?$\")
    set(DH_PROGRAM_DIR \"\${CMAKE_INSTALL_PREFIX}/games\")
  else()
    set(DH_PROGRAM_DIR \"\${CMAKE_INSTALL_PREFIX}/bin\")
  endif()
")
foreach(program IN LISTS DH_PROGRAMS)
  string(REPLACE ":" ";" program "${program}")
  list(GET program 0 target)
  list(GET program 1 name)
  install(CODE "
    file(INSTALL \"$<TARGET_FILE:${target}>\" DESTINATION \"\${DH_PROGRAM_DIR}\"
         TYPE PROGRAM RENAME ${name})
    # Stripped as Debian strips programs (dh_strip), for the package.
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                              \"\$ENV{DESTDIR}\${DH_PROGRAM_DIR}/${name}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()
  ")
endforeach()

install(DIRECTORY ${CMAKE_BINARY_DIR}/data/ DESTINATION ${DH_GAMES_DATA_DIR})
foreach(size IN LISTS DH_ICON_SIZES)
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}x${size}/drifthaul.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${DH_METAINFO} DESTINATION share/metainfo)
install(FILES ${DH_MAN_FILES} DESTINATION share/man/man6)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${DH_DOC_DIR} RENAME copyright)
install(FILES ${DH_DOC_BUILD_DIR}/changelog.gz ${DH_DOC_BUILD_DIR}/guide.md
        DESTINATION ${DH_DOC_DIR})

# Desktop entries name the programs by their full path under the prefix given at install time,
# so a launcher finds them even where their directory is not on the PATH.
# Each prefix gets its own copy in the build tree, so installs into several prefixes at once
# (the tests do) never mix them up.
install(CODE "
  set(DH_BIN_DIR \"\${DH_PROGRAM_DIR}\")
  string(MD5 prefix_key \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  foreach(entry drifthaul drifthaul-mapmaker)
    set(made \"${CMAKE_BINARY_DIR}/desktop/\${prefix_key}/\${entry}.desktop\")
    configure_file(\"${CMAKE_SOURCE_DIR}/assets/desktop/\${entry}.desktop.in\" \"\${made}\" @ONLY)
    file(INSTALL \"\${made}\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/applications\")
  endforeach()
")

# The install test installs the build it belongs to, so everything installed must be built.
if(TARGET test_shell)
  add_dependencies(test_shell game mapmaker headless icons release_files_made manpages)
  target_compile_definitions(test_shell PRIVATE DH_CMAKE_COMMAND="${CMAKE_COMMAND}")
endif()

include(${CMAKE_SOURCE_DIR}/cmake/package.cmake)

# The pages render cleanly, and the package is whole and plays. A sanitizer build is never
# packaged, so it skips the package.
if(DH_TESTS)
  add_test(NAME ManualPagesRender
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/man_pages_test.sh ${DH_MAN_DIR}
                   $<TARGET_FILE:game>)
  if(NOT DH_SANITIZE)
    add_test(NAME DebianPackage
             COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/debian_package_test.sh
                     ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
    set_tests_properties(DebianPackage PROPERTIES TIMEOUT 300)
  endif()
endif()
