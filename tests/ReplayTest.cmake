# Records a level run, then plays the saved replay back: the playback must end with the same
# result, time and coins, and the truck within 1 mm of where the recording last drove it.
# RECORD is either a scenario script (driven by the keys) or "autopilot".
file(REMOVE_RECURSE ${WORK})
if(RECORD STREQUAL "autopilot")
  set(record_args --autopilot --level ${LEVEL})
else()
  set(record_args --scene BrannowTheme --level ${LEVEL} --script ${RECORD})
endif()
execute_process(COMMAND ${HAULER} --headless --data-dir ${WORK} ${record_args}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "recording failed (exit ${rc}): ${err}")
endif()
set(file ${WORK}/replays/run-000001.replay)
if(NOT EXISTS ${file})
  message(FATAL_ERROR "no replay saved at ${file}")
endif()
execute_process(COMMAND ${HAULER} --headless --data-dir ${WORK} --frame-dt 0.05 --replay ${file}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
string(REGEX MATCH "\"position_error_mm\":([0-9.e+-]+)" found "${out}")
if(NOT rc EQUAL 0 OR NOT out MATCHES "\"matches\":true" OR NOT found)
  message(FATAL_ERROR "the replay did not end as recorded (exit ${rc}): ${err}")
endif()
if(CMAKE_MATCH_1 GREATER 1.0)
  message(FATAL_ERROR "the truck ended ${CMAKE_MATCH_1} mm from the recorded position")
endif()
