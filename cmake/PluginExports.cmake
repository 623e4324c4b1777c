# A plug-in library on Linux exports only what its version script names, so
# that two plug-ins in one host never clash on a symbol.
include_guard(GLOBAL)

# quellane_export_only(TARGET MAP): links TARGET with the version script MAP
# and, in a plain build, with nothing left undefined. (A sanitized library
# takes the sanitizer runtime from the program that loads it.)
function(quellane_export_only target map)
    target_link_options(${target} PRIVATE -Wl,--version-script=${map})
    if(NOT QUELLANE_SANITIZE)
        target_link_options(${target} PRIVATE -Wl,--no-undefined)
    endif()
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${map})
endfunction()
