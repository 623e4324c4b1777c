# Cross-builds for 32-bit Windows with Debian's mingw-w64 (g++-mingw-w64-i686-win32):
#   cmake -S . -B build-win32 --toolchain cmake/toolchains/i686-w64-mingw32.cmake
# CMAKE_SYSTEM_PROCESSOR is what turns on SSE2 math in ExactMath.cmake.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(QUELLANE_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
