# Runs one scenario script headless on a fresh data folder; fails when the run exits non-zero.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# Header lines "#@ args ..." add program arguments; "#@ server ..." runs the program under
# tools/kit-server with those options on a free loopback port ("{port}" in the arguments becomes
# it, "{here}" the script's folder).
get_filename_component(here ${SCRIPT} DIRECTORY)
file(STRINGS ${SCRIPT} directives REGEX "^#@ ")
set(extra)
set(server)
foreach(line IN LISTS directives)
  string(REPLACE "{here}" "${here}" line "${line}")
  if(line MATCHES "^#@ args (.*)$")
    separate_arguments(words UNIX_COMMAND "${CMAKE_MATCH_1}")
    list(APPEND extra ${words})
  elseif(line MATCHES "^#@ server ?(.*)$")
    separate_arguments(words UNIX_COMMAND "${CMAKE_MATCH_1}")
    set(server ${KITSERVER} --port 0 --quiet ${words} --run)
  endif()
endforeach()
execute_process(COMMAND ${server} ${HAULER} --headless --data-dir ${WORK} --script ${SCRIPT} ${extra}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT rc EQUAL 0)
  message("${err}")
  message(FATAL_ERROR "scenario ${SCRIPT} failed (exit ${rc})")
endif()
