# Installs into a scratch folder twice: once as a user (HOME pointing there),
# once with a prefix, and checks where FILE lands each time: ~/USER_DIR and
# <prefix>/PREFIX_SUBDIR (by default Quellane.so, .vst and lib/vst).
if(NOT DEFINED FILE)
    set(FILE Quellane.so)
    set(USER_DIR .vst)
    set(PREFIX_SUBDIR lib/vst)
endif()
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/home ${WORK_DIR}/prefix)

set(ENV{HOME} ${WORK_DIR}/home)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed OR NOT EXISTS ${WORK_DIR}/home/${USER_DIR}/${FILE})
    message(FATAL_ERROR "a user install did not put ${FILE} in ~/${USER_DIR}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix
                OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed OR NOT EXISTS ${WORK_DIR}/prefix/${PREFIX_SUBDIR}/${FILE})
    message(FATAL_ERROR "a prefix install did not put ${FILE} in <prefix>/${PREFIX_SUBDIR}")
endif()
