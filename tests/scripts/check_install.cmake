# Installs into a scratch folder twice: once as a user (HOME pointing there),
# once with a prefix, and checks that each of the files named lands where it
# should: USER_FILES relative to the home folder, PREFIX_FILES to the prefix
# (each a comma-separated list); EXECUTABLE, under the prefix, must be one.
string(REPLACE "," ";" USER_FILES "${USER_FILES}")
string(REPLACE "," ";" PREFIX_FILES "${PREFIX_FILES}")
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/home ${WORK_DIR}/prefix)

set(ENV{HOME} ${WORK_DIR}/home)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} OUTPUT_QUIET RESULT_VARIABLE failed)
foreach(file ${USER_FILES})
    if(failed OR NOT EXISTS ${WORK_DIR}/home/${file})
        message(FATAL_ERROR "a user install did not put ~/${file} in place")
    endif()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix
                OUTPUT_QUIET RESULT_VARIABLE failed)
foreach(file ${PREFIX_FILES})
    if(failed OR NOT EXISTS ${WORK_DIR}/prefix/${file})
        message(FATAL_ERROR "a prefix install did not put <prefix>/${file} in place")
    endif()
endforeach()
if(EXECUTABLE)
    execute_process(COMMAND test -x ${WORK_DIR}/prefix/${EXECUTABLE} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "<prefix>/${EXECUTABLE} is installed without execute permission")
    endif()
endif()
