# The browser build's host step (DH_WEB_HOST, run by cmake/web.cmake): the data directory, the
# icons of the site's manifest and the front page's pictures, which the headless runner takes
# from the real game playing web/front/pictures.script.
add_subdirectory(tools/asset_builder)
include(${CMAKE_SOURCE_DIR}/cmake/icons.cmake)
dh_icons(32 180 192 512)

set(DH_FRONT_DIR ${CMAKE_BINARY_DIR}/front)
set(DH_FRONT_SCRIPT ${CMAKE_SOURCE_DIR}/web/front/pictures.script)
add_custom_command(
  OUTPUT ${DH_FRONT_DIR}/title.png ${DH_FRONT_DIR}/scan.png
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${DH_FRONT_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_BINARY_DIR}/data ${DH_FRONT_DIR}
  COMMAND ${CMAKE_COMMAND} -E chdir ${DH_FRONT_DIR} $<TARGET_FILE:headless> game
          ${DH_FRONT_SCRIPT}
  DEPENDS headless ${DH_FRONT_SCRIPT} ${CMAKE_BINARY_DIR}/data.stamp
  COMMENT "Playing the front page's pictures"
  VERBATIM)
add_custom_target(front_pictures ALL DEPENDS ${DH_FRONT_DIR}/title.png)
add_dependencies(front_pictures data)
