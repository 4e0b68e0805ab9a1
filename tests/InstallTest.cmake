# Installs the build into a fresh temporary prefix and runs the installed program headless with a
# scenario: it must find its content in <prefix>/share/hauler with no environment variable.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/prefix
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${out}${err}")
endif()
foreach(f bin/hauler share/hauler/settings.json share/hauler/scenes/BrannowTheme.json share/hauler/sounds/click.wav
          share/applications/hauler.desktop share/icons/hicolor/scalable/apps/hauler.svg)
  if(NOT EXISTS ${WORK}/prefix/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
# The content the program runs on must be the installed copy, so the test also runs with the
# sources out of reach: HAULER_CONTENT_DIR unset, working directory outside both trees.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=HAULER_CONTENT_DIR
                        ${WORK}/prefix/bin/hauler --headless --data-dir ${WORK}/data --script ${SCRIPT}
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "installed program failed (exit ${rc}): ${err}")
endif()
# A level from the installed level, truck and scene files, driven to its end by the autopilot.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=HAULER_CONTENT_DIR
                        ${WORK}/prefix/bin/hauler --headless --data-dir ${WORK}/data --autopilot --level 2
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT rc EQUAL 0 OR NOT out MATCHES "\"result\":\"complete\"")
  message(FATAL_ERROR "installed program did not complete level 2 (exit ${rc}): ${out}${err}")
endif()
