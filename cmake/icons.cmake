# The desktop icon made from the ship tile of the built data (assets/desktop/make_icon.cpp):
# dh_icons(SIZE...) makes icons/SxS/drifthaul.png in the build directory for each size, and the
# target `icons` that builds them all; DH_ICON_FILES names them.
add_executable(make_icon ${CMAKE_SOURCE_DIR}/assets/desktop/make_icon.cpp
                         ${CMAKE_SOURCE_DIR}/toolkit/palette.cpp
                         ${CMAKE_SOURCE_DIR}/toolkit/window/icon.cpp)
target_include_directories(make_icon PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(make_icon PRIVATE PNG::PNG)

function(dh_icons)
  set(files)
  foreach(size IN LISTS ARGN)
    set(icon_dir ${CMAKE_BINARY_DIR}/icons/${size}x${size})
    add_custom_command(
      OUTPUT ${icon_dir}/drifthaul.png
      COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}
      COMMAND make_icon ${CMAKE_BINARY_DIR}/data/ship_t.img ${size} ${icon_dir}/drifthaul.png
      DEPENDS make_icon ${CMAKE_BINARY_DIR}/data.stamp
      COMMENT "Making the ${size}x${size} icon"
      VERBATIM)
    list(APPEND files ${icon_dir}/drifthaul.png)
  endforeach()
  add_custom_target(icons ALL DEPENDS ${files})
  add_dependencies(icons data)
  set(DH_ICON_FILES ${files} PARENT_SCOPE)
endfunction()
