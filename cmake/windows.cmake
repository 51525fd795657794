# The Windows edition (cmake/mingw-w64.cmake): windowed game and map maker, a console runner,
# each with the game's icon, version information and a DPI-aware manifest, and the zip a
# player unpacks and plays: `cmake --build build-windows --target windows_zip`.
target_link_libraries(dh_toolkit PUBLIC shell32 ole32)
set_target_properties(game mapmaker PROPERTIES WIN32_EXECUTABLE ON)

find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(DH_WINDOWS_DIR ${CMAKE_BINARY_DIR}/windows)
set(DH_ICO ${DH_WINDOWS_DIR}/drifthaul.ico)
add_custom_command(
  OUTPUT ${DH_ICO}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/assets/windows/make_ico.py ${DH_ICO}
          ${DH_ICON_FILES}
  DEPENDS ${DH_ICON_FILES} ${CMAKE_SOURCE_DIR}/assets/windows/make_ico.py
  COMMENT "Making the Windows icon"
  VERBATIM)
add_custom_target(windows_icon DEPENDS ${DH_ICO})

# target:file name:description
set(DH_WINDOWS_PROGRAMS
    "game:Drifthaul:Drifthaul, a space mining and trading game"
    "mapmaker:Drifthaul-mapmaker:The Drifthaul sector map maker"
    "headless:drifthaul-headless:Drifthaul without a window, under a script")
set(DH_ZIP_NAME Drifthaul-${PROJECT_VERSION}-win64)
set(DH_ZIP_DIR ${DH_WINDOWS_DIR}/${DH_ZIP_NAME})
set(DH_ZIP_COPIES)
foreach(entry IN LISTS DH_WINDOWS_PROGRAMS)
  string(REPLACE ":" ";" fields "${entry}")
  list(GET fields 0 target)
  list(GET fields 1 DH_EXE)
  list(GET fields 2 DH_DESCRIPTION)
  set(DH_MANIFEST ${DH_WINDOWS_DIR}/${DH_EXE}.manifest)
  configure_file(${CMAKE_SOURCE_DIR}/assets/windows/program.manifest.in ${DH_MANIFEST} @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/assets/windows/program.rc.in
                 ${DH_WINDOWS_DIR}/${DH_EXE}.rc @ONLY)
  set_source_files_properties(${DH_WINDOWS_DIR}/${DH_EXE}.rc PROPERTIES
                              OBJECT_DEPENDS "${DH_ICO};${DH_MANIFEST}")
  target_sources(${target} PRIVATE ${DH_WINDOWS_DIR}/${DH_EXE}.rc)
  add_dependencies(${target} windows_icon)
  list(APPEND DH_ZIP_COPIES COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${target}>
       ${DH_ZIP_DIR}/${DH_EXE}.exe COMMAND ${CMAKE_STRIP} ${DH_ZIP_DIR}/${DH_EXE}.exe)
endforeach()

# README.txt with Windows line ends.
configure_file(${CMAKE_SOURCE_DIR}/assets/windows/README.txt ${DH_WINDOWS_DIR}/README.txt
               @ONLY NEWLINE_STYLE CRLF)
find_file(DH_SDL2_DLL SDL2.dll PATH_SUFFIXES bin REQUIRED)
# Beside the programs and the test programs of the build, which Wine runs there.
file(COPY ${DH_SDL2_DLL} DESTINATION ${CMAKE_BINARY_DIR})
file(COPY ${DH_SDL2_DLL} DESTINATION ${CMAKE_BINARY_DIR}/tests)
set(DH_LICENCES
    ${CMAKE_SOURCE_DIR}/LICENSE:drifthaul.txt
    ${DH_WINDOWS_PREFIX}/LICENSE.SDL2:SDL2.txt
    ${DH_WINDOWS_PREFIX}/LICENSE.libpng:libpng.txt
    ${DH_WINDOWS_PREFIX}/LICENSE.zlib:zlib.txt
    /usr/share/doc/mingw-w64-x86-64-dev/copyright:mingw-w64.txt)
foreach(entry IN LISTS DH_LICENCES)
  string(REPLACE ":" ";" fields "${entry}")
  list(GET fields 0 from)
  list(GET fields 1 to)
  list(APPEND DH_ZIP_COPIES COMMAND ${CMAKE_COMMAND} -E copy ${from} ${DH_ZIP_DIR}/licences/${to})
endforeach()

set(DH_ZIP ${CMAKE_BINARY_DIR}/${DH_ZIP_NAME}.zip)
add_custom_target(windows_zip
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${DH_ZIP_DIR} ${DH_ZIP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DH_ZIP_DIR}/licences
  ${DH_ZIP_COPIES}
  COMMAND ${CMAKE_COMMAND} -E copy ${DH_SDL2_DLL} ${DH_WINDOWS_DIR}/README.txt ${DH_ZIP_DIR}/
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_BINARY_DIR}/data ${DH_ZIP_DIR}/data
  COMMAND ${CMAKE_COMMAND} -E tar cf ${DH_ZIP} --format=zip ${DH_ZIP_NAME}
  WORKING_DIRECTORY ${DH_WINDOWS_DIR}
  DEPENDS game mapmaker headless data
  COMMENT "Making ${DH_ZIP_NAME}.zip"
  VERBATIM)
