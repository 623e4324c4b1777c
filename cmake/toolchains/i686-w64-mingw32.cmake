# Cross-builds for 32-bit Windows with Debian's mingw-w64 (g++-mingw-w64-i686-win32):
#   cmake -S . -B build-windows --toolchain cmake/toolchains/i686-w64-mingw32.cmake
# CMAKE_SYSTEM_PROCESSOR is what turns on SSE2 math in ExactMath.cmake.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(QUELLANE_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_CXX_COMPILER ${QUELLANE_MINGW_TRIPLE}-g++)

# Headers and libraries come from the mingw-w64 sysroot only; programs from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${QUELLANE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
