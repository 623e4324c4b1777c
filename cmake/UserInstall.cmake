# cmake --install puts each plug-in where hosts look: under the user's home
# by default, or under <prefix> when a prefix is given (--prefix at install
# time, or CMAKE_INSTALL_PREFIX at configure time) for a system install.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
    set(QUELLANE_USER_INSTALL ON CACHE BOOL "Install into the user's plug-in folders unless a prefix is given")
endif()

# quellane_install_to_user_or_prefix(TARGET_OR_DIR USER_DIR PREFIX_SUBDIR):
# installs a target's file, or a folder with its contents (a bundle), into
# ~/USER_DIR or <prefix>/PREFIX_SUBDIR.
function(quellane_install_to_user_or_prefix TARGET_OR_DIR USER_DIR PREFIX_SUBDIR)
    if(QUELLANE_USER_INSTALL)
        set(user_install 1)
    else()
        set(user_install 0)
    endif()
    if(TARGET ${TARGET_OR_DIR})
        set(installed "$<TARGET_FILE:${TARGET_OR_DIR}>")
    else()
        set(installed "${TARGET_OR_DIR}")
    endif()
    install(CODE "
        if(${user_install} AND CMAKE_INSTALL_PREFIX STREQUAL \"${CMAKE_INSTALL_PREFIX}\")
            set(quellane_destination \"\$ENV{HOME}/${USER_DIR}\")
        else()
            set(quellane_destination \"\${CMAKE_INSTALL_PREFIX}/${PREFIX_SUBDIR}\")
        endif()
        file(INSTALL \"${installed}\" DESTINATION \"\${quellane_destination}\")
    ")
endfunction()
