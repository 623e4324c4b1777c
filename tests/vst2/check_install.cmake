# Installs into a scratch folder twice: once as a user (HOME pointing there),
# once with a prefix, and checks where Quellane.so lands each time.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/home ${WORK_DIR}/prefix)

set(ENV{HOME} ${WORK_DIR}/home)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed OR NOT EXISTS ${WORK_DIR}/home/.vst/Quellane.so)
    message(FATAL_ERROR "a user install did not put Quellane.so in ~/.vst")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix
                OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed OR NOT EXISTS ${WORK_DIR}/prefix/lib/vst/Quellane.so)
    message(FATAL_ERROR "a prefix install did not put Quellane.so in <prefix>/lib/vst")
endif()
