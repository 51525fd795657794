# What `cmake --install` puts under its prefix, and the icons it installs, made here from the
# ship tile of the built data. The programs find their data at ../share/drifthaul/data from
# their own file (toolkit/play_dir.h), so these places belong together and are fixed.

add_executable(make_icon ${CMAKE_SOURCE_DIR}/assets/desktop/make_icon.cpp
                         ${CMAKE_SOURCE_DIR}/toolkit/palette.cpp)
target_include_directories(make_icon PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(make_icon PRIVATE PNG::PNG)

set(DH_ICON_SIZES 32 64 128)
set(DH_ICON_FILES)
foreach(size IN LISTS DH_ICON_SIZES)
  set(icon_dir ${CMAKE_BINARY_DIR}/icons/${size}x${size})
  add_custom_command(
    OUTPUT ${icon_dir}/drifthaul.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}
    COMMAND make_icon ${CMAKE_BINARY_DIR}/data/ship_t.img ${size} ${icon_dir}/drifthaul.png
    DEPENDS make_icon ${CMAKE_BINARY_DIR}/data.stamp
    COMMENT "Making the ${size}x${size} icon"
    VERBATIM)
  list(APPEND DH_ICON_FILES ${icon_dir}/drifthaul.png)
endforeach()
add_custom_target(icons ALL DEPENDS ${DH_ICON_FILES})
add_dependencies(icons data)

install(PROGRAMS $<TARGET_FILE:game> DESTINATION bin RENAME drifthaul)
install(PROGRAMS $<TARGET_FILE:mapmaker> DESTINATION bin RENAME drifthaul-mapmaker)
install(PROGRAMS $<TARGET_FILE:headless> DESTINATION bin RENAME drifthaul-headless)
install(DIRECTORY ${CMAKE_BINARY_DIR}/data/ DESTINATION share/drifthaul/data)
foreach(size IN LISTS DH_ICON_SIZES)
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}x${size}/drifthaul.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()

# Desktop entries name the programs by their full path under the prefix given at install time,
# so a launcher finds them even where bin/ is not on the PATH.
# Each prefix gets its own copy in the build tree, so installs into several prefixes at once
# (the tests do) never mix them up.
install(CODE "
  set(DH_BIN_DIR \"\${CMAKE_INSTALL_PREFIX}/bin\")
  string(MD5 prefix_key \"\${CMAKE_INSTALL_PREFIX}\")
  foreach(entry drifthaul drifthaul-mapmaker)
    set(made \"${CMAKE_BINARY_DIR}/desktop/\${prefix_key}/\${entry}.desktop\")
    configure_file(\"${CMAKE_SOURCE_DIR}/assets/desktop/\${entry}.desktop.in\" \"\${made}\" @ONLY)
    file(INSTALL \"\${made}\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/applications\")
  endforeach()
")

# The install test installs the build it belongs to, so everything installed must be built.
if(TARGET test_shell)
  add_dependencies(test_shell game mapmaker headless icons)
  target_compile_definitions(test_shell PRIVATE DH_CMAKE_COMMAND="${CMAKE_COMMAND}")
endif()
