# Where cmake --install puts a plug-in: the user's own folder (~/.vst,
# ~/.clap, ...) by default, or a folder under the prefix when one is given
# (--prefix at install time, or CMAKE_INSTALL_PREFIX at configure time), for
# a system install.
include_guard(GLOBAL)

if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
    set(QUELLANE_USER_INSTALL ON CACHE BOOL "Install plug-ins into the user's folders unless a prefix is given")
endif()

# quellane_install_to_user_or_prefix(TARGET_OR_DIR USER_DIR PREFIX_SUBDIR):
# installs the target's file (or the folder, for a bundle) into $HOME/USER_DIR,
# or into <prefix>/PREFIX_SUBDIR.
function(quellane_install_to_user_or_prefix what user_dir prefix_subdir)
    if(QUELLANE_USER_INSTALL)
        set(user_install 1)
    else()
        set(user_install 0)
    endif()
    if(TARGET ${what})
        set(source "$<TARGET_FILE:${what}>")
    else()
        set(source "${what}")
    endif()
    install(CODE "
        if(${user_install} AND CMAKE_INSTALL_PREFIX STREQUAL \"${CMAKE_INSTALL_PREFIX}\")
            set(quellane_install_dir \"\$ENV{HOME}/${user_dir}\")
        else()
            set(quellane_install_dir \"\${CMAKE_INSTALL_PREFIX}/${prefix_subdir}\")
        endif()
        file(INSTALL \"${source}\" DESTINATION \"\${quellane_install_dir}\")
    ")
endfunction()
