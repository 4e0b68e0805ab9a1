# Runs one scenario script headless on a fresh data folder; fails when the run exits non-zero.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# Header lines "#@ args ..." add program arguments; "#@ server ..." runs the program under
# tools/kit-server with those options on a free loopback port ("{port}" in the arguments becomes
# it, "{here}" the script's folder, "{work}" the run's data folder). "#@ then FILE" runs FILE (relative to the script's folder)
# afterwards on the same data folder, as a later start of the program; several run in order.
# Words after FILE are program arguments of that start alone (a settings overlay, say).
# A row of a scenario table passes CASE_SERVER (more kit-server options) and CASE_ARGS (more
# program arguments), which take "{here}" too.
# Start-up goes from the first scene straight to the loading page, past the login scene, unless
# the script has the line "#@ login": then it passes through the login scene as shipped.
get_filename_component(here ${SCRIPT} DIRECTORY)
file(STRINGS ${SCRIPT} directives REGEX "^#@ ")
list(APPEND directives "#@ args ${CASE_ARGS}")
set(extra)
list(FIND directives "#@ login" login_line)
if(login_line EQUAL -1)
  list(APPEND extra --set PluginManager.NextScene=LoadingPage)
endif()
set(server_options)
set(use_server OFF)
set(later)
foreach(line IN LISTS directives)
  string(REPLACE "{here}" "${here}" line "${line}")
  string(REPLACE "{work}" "${WORK}" line "${line}")
  if(line MATCHES "^#@ args (.*)$")
    separate_arguments(words UNIX_COMMAND "${CMAKE_MATCH_1}")
    list(APPEND extra ${words})
  elseif(line MATCHES "^#@ server ?(.*)$")
    string(REPLACE "{here}" "${here}" case_server "${CASE_SERVER}")
    separate_arguments(words UNIX_COMMAND "${CMAKE_MATCH_1} ${case_server}")
    set(server_options ${words})
    set(use_server ON)
  elseif(line MATCHES "^#@ then ([^ ]+) *(.*)$")
    # One entry per later start: "FILE|ARGS", split again when it runs.
    list(APPEND later "${here}/${CMAKE_MATCH_1}|${CMAKE_MATCH_2}")
  endif()
endforeach()
set(server)
if(use_server)
  set(server ${KITSERVER} --port 0 --quiet ${server_options} --run)
endif()
# Every kit address is built on KitServer.baseURL: unless the script points it at its server, it
# points at a port that refuses, never at the default port, where another program's kit server
# may be listening. The script's own arguments come after and win.
set(extra --set KitServer.baseURL=http://127.0.0.1:9 ${extra})
execute_process(COMMAND ${server} ${HAULER} --headless --data-dir ${WORK} --script ${SCRIPT} ${extra}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT rc EQUAL 0)
  message("${err}")
  message(FATAL_ERROR "scenario ${SCRIPT} failed (exit ${rc})")
endif()
foreach(entry IN LISTS later)
  string(FIND "${entry}" "|" bar)
  string(SUBSTRING "${entry}" 0 ${bar} next)
  math(EXPR rest "${bar} + 1")
  string(SUBSTRING "${entry}" ${rest} -1 own_args)
  separate_arguments(own UNIX_COMMAND "${own_args}")
  execute_process(COMMAND ${server} ${HAULER} --headless --data-dir ${WORK} --script ${next} ${extra} ${own}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${out}")
  if(NOT rc EQUAL 0)
    message("${err}")
    message(FATAL_ERROR "scenario ${next} (after ${SCRIPT}) failed (exit ${rc})")
  endif()
endforeach()
