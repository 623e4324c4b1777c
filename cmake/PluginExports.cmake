# What every format's plug-in binary shares: named Quellane, its own symbols
# hidden, and exporting only its format's entry points, so that two plug-ins
# in one host never clash on a symbol.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/WindowsVersion.cmake)

# quellane_plugin_binary(TARGET MAP DEF): on Linux links TARGET with the
# version script MAP and, in a plain build, with nothing left undefined (a
# sanitized library takes the sanitizer runtime from the program that loads
# it); on Windows the module definition file DEF names the exports, and a
# release DLL carries no symbols (the static runtime's would double its size).
function(quellane_plugin_binary target map def)
    set_target_properties(${target} PROPERTIES
        OUTPUT_NAME Quellane
        PREFIX ""
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    if(WIN32)
        target_sources(${target} PRIVATE ${def})
        quellane_version_resource(${target})
        target_link_options(${target} PRIVATE $<$<CONFIG:Release,MinSizeRel>:-s>)
        return()
    endif()
    target_link_options(${target} PRIVATE -Wl,--version-script=${map})
    if(NOT QUELLANE_SANITIZE)
        target_link_options(${target} PRIVATE -Wl,--no-undefined)
    endif()
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${map})
endfunction()
