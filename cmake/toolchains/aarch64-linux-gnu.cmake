# Cross-builds for Linux on 64-bit ARM with Debian's g++-aarch64-linux-gnu:
#   cmake -S . -B build-aarch64 --toolchain cmake/toolchains/aarch64-linux-gnu.cmake
# GCC fuses multiply-adds by default on aarch64; ExactMath.cmake turns that off
# for this build as for every other.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(QUELLANE_CROSS_TRIPLE aarch64-linux-gnu)
set(CMAKE_CXX_COMPILER ${QUELLANE_CROSS_TRIPLE}-g++)

# Headers and libraries of the target come from its multiarch folders (and
# the cross compiler's own sysroot); programs from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${QUELLANE_CROSS_TRIPLE})
set(CMAKE_LIBRARY_ARCHITECTURE ${QUELLANE_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# pkg-config reads the target's .pc files only, never the build machine's
# (whose include and library paths are x86-64 ones): Debian's multiarch folder
# for the target and the architecture-independent one. A search path already
# set in the environment is kept.
if(NOT DEFINED ENV{PKG_CONFIG_LIBDIR})
    set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${QUELLANE_CROSS_TRIPLE}/pkgconfig:/usr/share/pkgconfig)
endif()
# Emulated runs of what this build makes (tests under qemu-user).
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/${QUELLANE_CROSS_TRIPLE})
