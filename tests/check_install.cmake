# Installs into a scratch folder twice: once as a user (HOME pointing there),
# once with a prefix, and checks that the FILES (a list of paths relative to
# the plug-in folder) land in ~/.FOLDER and in <prefix>/lib/FOLDER.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/home ${WORK_DIR}/prefix)

function(expect_files folder what)
    foreach(file IN LISTS FILES)
        if(NOT EXISTS ${folder}/${file})
            message(FATAL_ERROR "${what} did not put ${file} in ${folder}")
        endif()
    endforeach()
endfunction()

set(ENV{HOME} ${WORK_DIR}/home)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "a user install failed")
endif()
expect_files(${WORK_DIR}/home/.${FOLDER} "a user install")

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix
                OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "a prefix install failed")
endif()
expect_files(${WORK_DIR}/prefix/lib/${FOLDER} "a prefix install")
