# Warnings on for everything we build; the tree builds clean with them.
add_compile_options(-Wall -Wextra -Wshadow)
option(QUELLANE_WERROR "Treat warnings as errors" OFF)
if(QUELLANE_WERROR)
    add_compile_options(-Werror)
endif()
