# Runs one scenario script headless on a fresh data folder; fails when the run exits non-zero.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${HAULER} --headless --data-dir ${WORK} --script ${SCRIPT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT rc EQUAL 0)
  message("${err}")
  message(FATAL_ERROR "scenario ${SCRIPT} failed (exit ${rc})")
endif()
