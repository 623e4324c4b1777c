# cmake --install puts each plug-in where Linux hosts look for its format: in
# the user's home by default (~/.vst, ~/.lv2), or under <prefix>/lib (lib/vst,
# lib/lv2) when a prefix is given, at install time (--prefix) or at configure
# time (CMAKE_INSTALL_PREFIX), for a system install.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
    set(QUELLANE_USER_INSTALL ON CACHE BOOL "Install into the home folder unless a prefix is given")
endif()

# quellane_install_plugin(PATH FOLDER): installs the file or bundle folder
# PATH (generator expressions allowed) into ~/.FOLDER or <prefix>/lib/FOLDER.
function(quellane_install_plugin path folder)
    if(QUELLANE_USER_INSTALL)
        set(user_install 1)
    else()
        set(user_install 0)
    endif()
    install(CODE "
        if(${user_install} AND CMAKE_INSTALL_PREFIX STREQUAL \"${CMAKE_INSTALL_PREFIX}\")
            set(quellane_plugin_dir \"\$ENV{HOME}/.${folder}\")
        else()
            set(quellane_plugin_dir \"\${CMAKE_INSTALL_PREFIX}/lib/${folder}\")
        endif()
        file(INSTALL \"${path}\" DESTINATION \"\${quellane_plugin_dir}\")
    ")
endfunction()
