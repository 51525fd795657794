# Cross-builds for 64-bit Windows with Debian's mingw-w64 (the posix thread model, which the
# standard library's threads need). DH_WINDOWS_PREFIX is where SDL2, libpng, zlib and
# GoogleTest were built for Windows (scripts/build-windows.sh). Programs made by the build are
# run under Wine, when it is installed.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(DH_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${DH_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DH_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${DH_MINGW}-windres)

set(DH_WINDOWS_PREFIX "$ENV{DH_WINDOWS_PREFIX}" CACHE PATH "Libraries built for Windows")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES DH_WINDOWS_PREFIX)
# Ours first: Debian also has a zlib for mingw, as a DLL that the zip would have to carry.
set(CMAKE_FIND_ROOT_PATH ${DH_WINDOWS_PREFIX} /usr/${DH_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ runtimes and winpthreads linked in: SDL2.dll is the only library shipped.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Debian installs Wine's program in its library folder, not on the PATH.
find_program(DH_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(DH_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${DH_WINE})
endif()
