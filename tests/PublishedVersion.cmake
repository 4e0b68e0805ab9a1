# A server that publishes the version `hauler --version` prints: start-up shows no update dialog
# and goes on to the next scene.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${HAULER} --version OUTPUT_VARIABLE printed RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT printed MATCHES "^hauler ([^\n]+)\n$")
  message(FATAL_ERROR "hauler --version printed '${printed}' (exit ${rc})")
endif()
set(version ${CMAKE_MATCH_1})
file(WRITE ${WORK}/published.json "{\"version\": {\"armv7\": \"${version}\", \"x86\": \"${version}\"}, \"exitPageAdType\": 0}\n")
file(WRITE ${WORK}/check.txt
"wait-until scene == MenuScene timeout 5
expect field ServerDataHandler.BaseData contains \"\\\"armv7\\\":\\\"${version}\\\"\"
expect field VantrelLibHandler_Vantrel.nativeDialogType == NONE
expect field NativeScreen.alertShown == false
expect field PluginManager.nextSceneLoads == 1
")
execute_process(COMMAND ${KITSERVER} --port 0 --quiet --config ${WORK}/published.json
                        --run ${HAULER} --headless --data-dir ${WORK}/data --script ${WORK}/check.txt
                        --set KitServer.baseURL=http://127.0.0.1:{port} --set InternetHandler.timeOut=2
                        --set PluginManager.NextScene=LoadingPage
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT rc EQUAL 0)
  message("${err}")
  message(FATAL_ERROR "start-up against a server publishing ${version} failed (exit ${rc})")
endif()
