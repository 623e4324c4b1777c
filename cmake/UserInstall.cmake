# cmake --install puts what we make where its users look: under the user's
# home by default (~/.vst, ~/.local/bin, ...), or under <prefix> when a prefix
# is given (--prefix at install time, or CMAKE_INSTALL_PREFIX at configure
# time) for a system install.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
    set(QUELLANE_USER_INSTALL ON CACHE BOOL "Install under the home folder unless a prefix is given")
endif()

# quellane_install(PATH USER_DIR SYSTEM_DIR [PROGRAM]): installs the file
# PATH (generator expressions allowed) into $HOME/USER_DIR for a user install,
# else into <prefix>/SYSTEM_DIR; PROGRAM makes it executable.
function(quellane_install path user_dir system_dir)
    if(QUELLANE_USER_INSTALL)
        set(user 1)
    else()
        set(user 0)
    endif()
    if("PROGRAM" IN_LIST ARGN)
        set(permissions "FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE")
    else()
        set(permissions "FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ")
    endif()
    install(CODE "
        if(${user} AND CMAKE_INSTALL_PREFIX STREQUAL \"${CMAKE_INSTALL_PREFIX}\")
            set(quellane_dir \"\$ENV{HOME}/${user_dir}\")
        else()
            set(quellane_dir \"\${CMAKE_INSTALL_PREFIX}/${system_dir}\")
        endif()
        file(INSTALL \"${path}\" DESTINATION \"\${quellane_dir}\" ${permissions})
    ")
endfunction()
