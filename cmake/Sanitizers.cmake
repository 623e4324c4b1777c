# Sanitizer builds, each in a build folder of its own (scripts/checks):
# QUELLANE_SANITIZE lists the sanitizers, e.g. address,undefined or thread.
# Every finding stops the program, so undefined behaviour fails the test that
# reached it instead of printing a line nobody reads.

set(QUELLANE_SANITIZE "" CACHE STRING "Sanitizers to build with (empty: none)")

if(QUELLANE_SANITIZE)
    add_compile_options(-fsanitize=${QUELLANE_SANITIZE} -fno-sanitize-recover=all
                        -fno-omit-frame-pointer -g)
    add_link_options(-fsanitize=${QUELLANE_SANITIZE})
endif()
