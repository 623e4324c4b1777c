# cmake --install puts what we make where its users look: under the user's
# home by default (~/.vst, ~/.clap, ~/.local/bin, ...), or under <prefix> when
# a prefix is given (--prefix at install time, or CMAKE_INSTALL_PREFIX at
# configure time) for a system install.
include_guard(GLOBAL)

if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
    set(QUELLANE_USER_INSTALL ON CACHE BOOL "Install under the home folder unless a prefix is given")
endif()

# quellane_install(WHAT USER_DIR SYSTEM_DIR [PROGRAM]): installs WHAT, a
# target's file, a file or a bundle folder (generator expressions allowed),
# into $HOME/USER_DIR for a user install, else into <prefix>/SYSTEM_DIR;
# PROGRAM makes it executable.
function(quellane_install what user_dir system_dir)
    if(QUELLANE_USER_INSTALL)
        set(user 1)
    else()
        set(user 0)
    endif()
    if(TARGET ${what})
        set(what "$<TARGET_FILE:${what}>")
    endif()
    if("PROGRAM" IN_LIST ARGN)
        set(permissions "FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE")
    else()
        set(permissions "FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ")
    endif()
    string(APPEND permissions " DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE")
    install(CODE "
        if(${user} AND CMAKE_INSTALL_PREFIX STREQUAL \"${CMAKE_INSTALL_PREFIX}\")
            set(quellane_dir \"\$ENV{HOME}/${user_dir}\")
        else()
            set(quellane_dir \"\${CMAKE_INSTALL_PREFIX}/${system_dir}\")
        endif()
        file(INSTALL \"${what}\" DESTINATION \"\${quellane_dir}\" ${permissions})
    ")
endfunction()
