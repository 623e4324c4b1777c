# Tests of what a built binary shows its host, each a script run by CTest.
include_guard(GLOBAL)

# quellane_add_export_check(NAME TARGET NAMES... [ADDRESSES n]): the target's
# dynamic symbols are exactly NAMES, at n addresses (1 by default: one
# function under several names).
function(quellane_add_export_check name target)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "ADDRESSES" "")
    set(names "${arg_UNPARSED_ARGUMENTS}")
    if(NOT arg_ADDRESSES)
        set(arg_ADDRESSES 1)
    endif()
    add_test(NAME ${name}
        COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DLIBRARY=$<TARGET_FILE:${target}>
                "-DNAMES=${names}" -DADDRESSES=${arg_ADDRESSES}
                -P ${PROJECT_SOURCE_DIR}/tests/scripts/check_exports.cmake)
endfunction()

# quellane_add_install_check(NAME USER_FILES files... PREFIX_FILES files...
# [EXECUTABLE path]): cmake --install as a user puts USER_FILES under the
# home folder, and with a prefix PREFIX_FILES under it; EXECUTABLE, under the
# prefix, must be one.
function(quellane_add_install_check name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "EXECUTABLE" "USER_FILES;PREFIX_FILES")
    string(REPLACE ";" "," user_files "${arg_USER_FILES}")
    string(REPLACE ";" "," prefix_files "${arg_PREFIX_FILES}")
    add_test(NAME ${name}
        COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR}
                -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/${name}
                -DUSER_FILES=${user_files} -DPREFIX_FILES=${prefix_files}
                -DEXECUTABLE=${arg_EXECUTABLE}
                -P ${PROJECT_SOURCE_DIR}/tests/scripts/check_install.cmake)
    # Every install writes the build folder's install_manifest.txt.
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK install_manifest)
endfunction()
