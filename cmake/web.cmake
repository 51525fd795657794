# The browser edition: the game and the map maker as pages of one static site in
# build-web/site/. The game's code is the same; only the backend differs (toolkit/web).
#
# The data directory, the icons and the front page's pictures are made by host tools: a host
# sub-build of this project (DH_WEB_HOST, cmake/web_host.cmake) compiles the asset builder,
# the icon maker and the headless runner with the machine's own compiler and runs them. It
# needs nothing but a clean clone, and it never reads a native build/ that may be stale or absent.
include(ExternalProject)

add_compile_options(-fexceptions)
add_link_options(-fexceptions)

find_program(DH_HOST_CXX NAMES c++ g++ clang++ REQUIRED)
set(DH_HOST_DIR ${CMAKE_BINARY_DIR}/host)
set(DH_HOST_DATA ${DH_HOST_DIR}/data)
ExternalProject_Add(host_data
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${DH_HOST_DIR}
  CMAKE_ARGS -DDH_WEB_HOST=ON -DDH_ASSETS_ONLY=OFF -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=${DH_HOST_CXX}
             -DDH_WERROR=${DH_WERROR} -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${DH_HOST_DIR}/data.stamp ${DH_HOST_DIR}/front/title.png
                   ${DH_HOST_DIR}/front/scan.png)

# The host's pictures and icons, as the site names them.
set(DH_HOST_FILES
  front/title.png:front-title.png front/scan.png:front-scan.png icons/32x32/drifthaul.png:icon-32.png
  icons/180x180/drifthaul.png:icon-180.png icons/192x192/drifthaul.png:icon-192.png
  icons/512x512/drifthaul.png:icon-512.png)

set(DH_SITE_DIR ${CMAKE_BINARY_DIR}/site)

# One data package for both pages, so a browser fetches and caches it once.
add_custom_command(
  OUTPUT ${DH_SITE_DIR}/drifthaul.data ${DH_SITE_DIR}/drifthaul-data.js
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DH_SITE_DIR}
  COMMAND python3 ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py ${DH_SITE_DIR}/drifthaul.data
          --preload ${DH_HOST_DATA}@/data --js-output=${DH_SITE_DIR}/drifthaul-data.js
  DEPENDS ${DH_HOST_DIR}/data.stamp host_data
  WORKING_DIRECTORY ${DH_SITE_DIR}
  COMMENT "Packing the data directory for the browser"
  VERBATIM)
add_custom_target(web_data ALL DEPENDS ${DH_SITE_DIR}/drifthaul.data)

# The pages' script and style, copied as they are.
file(GLOB DH_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/page/*.js
     ${CMAKE_SOURCE_DIR}/web/page/*.css)
set(DH_PAGE_OUTPUTS)
foreach(file IN LISTS DH_PAGE_FILES)
  get_filename_component(name ${file} NAME)
  add_custom_command(
    OUTPUT ${DH_SITE_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${DH_SITE_DIR}/${name}
    DEPENDS ${file}
    VERBATIM)
  list(APPEND DH_PAGE_OUTPUTS ${DH_SITE_DIR}/${name})
endforeach()
foreach(pair IN LISTS DH_HOST_FILES)
  string(REPLACE ":" ";" pair ${pair})
  list(GET pair 0 from)
  list(GET pair 1 name)
  add_custom_command(
    OUTPUT ${DH_SITE_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${DH_HOST_DIR}/${from} ${DH_SITE_DIR}/${name}
    DEPENDS host_data ${DH_HOST_DIR}/front/title.png
    VERBATIM)
  list(APPEND DH_PAGE_OUTPUTS ${DH_SITE_DIR}/${name})
endforeach()
add_custom_target(web_pages ALL DEPENDS ${DH_PAGE_OUTPUTS})

# The pages themselves, once the programs are built: every file they load is named with the
# site's version (cmake/web_stamp.cmake), so a browser's cache never mixes two versions. The
# game's and the map maker's pages come from one source, program.html.in.
set(DH_PAGE_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/web_stamp.cmake ${DH_PAGE_OUTPUTS}
    ${DH_SITE_DIR}/drifthaul.data web_game web_mapmaker)
add_custom_command(
  OUTPUT ${DH_SITE_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -DPAGE=${CMAKE_SOURCE_DIR}/web/page/index.html
          -DOUT=${DH_SITE_DIR}/index.html -DSITE=${DH_SITE_DIR}
          -P ${CMAKE_SOURCE_DIR}/cmake/web_stamp.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/web/page/index.html ${DH_PAGE_DEPENDS}
  VERBATIM)
set(DH_HTML_OUTPUTS ${DH_SITE_DIR}/index.html)
# The manifest and the service worker, stamped likewise.
foreach(name manifest.webmanifest sw.js)
  add_custom_command(
    OUTPUT ${DH_SITE_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -DPAGE=${CMAKE_SOURCE_DIR}/web/page/${name}.in
            -DOUT=${DH_SITE_DIR}/${name} -DSITE=${DH_SITE_DIR}
            -P ${CMAKE_SOURCE_DIR}/cmake/web_stamp.cmake
    DEPENDS ${CMAKE_SOURCE_DIR}/web/page/${name}.in ${DH_PAGE_DEPENDS}
    VERBATIM)
  list(APPEND DH_HTML_OUTPUTS ${DH_SITE_DIR}/${name})
endforeach()
function(dh_program_page program title help)
  add_custom_command(
    OUTPUT ${DH_SITE_DIR}/${program}.html
    COMMAND ${CMAKE_COMMAND} -DPAGE=${CMAKE_SOURCE_DIR}/web/page/program.html.in
            -DOUT=${DH_SITE_DIR}/${program}.html -DSITE=${DH_SITE_DIR} -DPROGRAM=${program}
            -DTITLE=${title} -DHELP=${help} -P ${CMAKE_SOURCE_DIR}/cmake/web_stamp.cmake
    DEPENDS ${CMAKE_SOURCE_DIR}/web/page/program.html.in ${DH_PAGE_DEPENDS}
    VERBATIM)
  set(DH_HTML_OUTPUTS ${DH_HTML_OUTPUTS} ${DH_SITE_DIR}/${program}.html PARENT_SCOPE)
endfunction()
dh_program_page(game "Drifthaul"
  "Play with the mouse or Tab and Enter. The scan mode: ← → ↑ ↓ steer, Space fires, Escape leaves. F9: sound, F11: fullscreen, F12: screenshot.")
dh_program_page(mapmaker "Drifthaul map maker"
  "Keys: arrows move the X, 0 to 9 set its tile, N new map, L load, S save, E or Escape ends. F9: sound, F11: fullscreen, F12: screenshot.")
add_custom_target(web_site_pages ALL DEPENDS ${DH_HTML_OUTPUTS})

# The platform layer, with the window's display-free logic (view mapping, cursor, pacing,
# key forms) shared with the SDL backend, and the page backend.
dh_sources(TOOLKIT_SOURCES toolkit toolkit/audio toolkit/window toolkit/web)
add_library(dh_toolkit STATIC ${TOOLKIT_SOURCES})

# The game's blocking screen loops yield to the browser through Asyncify. Its default stack
# of 4096 bytes overflows; ASYNCIFY_IGNORE_INDIRECT must not be used, since the sleep is
# reached through the Backend's virtual calls.
set(DH_WEB_LINK_OPTIONS
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString
  -lidbfs.js)

# The two pages' programs, once the game's rooms are defined. The map maker's page links the
# game as well, for the readers that check a save or a map the player brings back.
function(dh_web_programs)
  foreach(program game mapmaker)
    add_executable(web_${program} web/${program}_main.cpp)
    set_target_properties(web_${program} PROPERTIES
      OUTPUT_NAME ${program} SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${DH_SITE_DIR})
    target_link_options(web_${program} PRIVATE ${DH_WEB_LINK_OPTIONS})
    add_dependencies(web_${program} web_data web_pages)
  endforeach()
  target_link_libraries(web_game PRIVATE dh_game dh_toolkit)
  target_link_libraries(web_mapmaker PRIVATE dh_mapmaker dh_game dh_toolkit)
endfunction()
