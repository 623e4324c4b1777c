# quellane_export_only(TARGET MAP): a Linux plug-in binary exports only the
# entry points its version script MAP names, so that two plug-ins in one host
# never clash on a symbol. A plain build also insists that nothing is left
# undefined; a sanitized one takes the sanitizer runtime from the program
# that loads it, so it cannot.
function(quellane_export_only target map)
    target_link_options(${target} PRIVATE -Wl,--version-script=${map})
    if(NOT QUELLANE_SANITIZE)
        target_link_options(${target} PRIVATE -Wl,--no-undefined)
    endif()
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${map})
endfunction()
