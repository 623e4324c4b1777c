# Installs into a scratch folder twice: once as a user (HOME pointing there),
# once with a prefix, and checks where a plug-in lands each time: USER_PATH
# under the home folder (default .vst/Quellane.so), PREFIX_PATH under the
# prefix (default lib/vst/Quellane.so).
if(NOT DEFINED USER_PATH)
    set(USER_PATH .vst/Quellane.so)
endif()
if(NOT DEFINED PREFIX_PATH)
    set(PREFIX_PATH lib/vst/Quellane.so)
endif()
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/home ${WORK_DIR}/prefix)

set(ENV{HOME} ${WORK_DIR}/home)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed OR NOT EXISTS ${WORK_DIR}/home/${USER_PATH})
    message(FATAL_ERROR "a user install did not put ~/${USER_PATH} in place")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix
                OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed OR NOT EXISTS ${WORK_DIR}/prefix/${PREFIX_PATH})
    message(FATAL_ERROR "a prefix install did not put <prefix>/${PREFIX_PATH} in place")
endif()
