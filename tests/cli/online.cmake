# tivra-cli online search/download against the local HTTPS stand-in of the service, and
# tivra-cli associate in a temporary home.
find_program(_python3 python3)
if(_python3)
  add_test(NAME cli/online_and_associate
           COMMAND ${_python3} ${CMAKE_CURRENT_LIST_DIR}/scripts/online_check.py ${CMAKE_BINARY_DIR}/bin/tivra-cli
                   ${CMAKE_CURRENT_SOURCE_DIR}/tools/online_server.py ${CMAKE_BINARY_DIR}/test-work/cli_online)
  set_tests_properties(cli/online_and_associate PROPERTIES TIMEOUT 300
                       ENVIRONMENT "LC_ALL=C.UTF-8;TIVRA_CONFIG_DIR=${CMAKE_BINARY_DIR}/test-config/cli_online")
endif()
