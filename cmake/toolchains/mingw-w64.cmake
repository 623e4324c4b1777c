# What the two Windows toolchains share: Debian's mingw-w64 compiler for
# QUELLANE_MINGW_TRIPLE, with headers and libraries from its sysroot only and
# programs from the build machine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_CXX_COMPILER ${QUELLANE_MINGW_TRIPLE}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${QUELLANE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_RC_COMPILER ${QUELLANE_MINGW_TRIPLE}-windres)
# pkg-config searches only the sysroot's own folder (Debian's mingw-w64 has no
# .pc files there), so that nothing of the build machine is found. An empty
# value would unset the variable and bring the machine's folders back.
if(NOT DEFINED ENV{PKG_CONFIG_LIBDIR})
    set(ENV{PKG_CONFIG_LIBDIR} /usr/${QUELLANE_MINGW_TRIPLE}/lib/pkgconfig)
endif()
