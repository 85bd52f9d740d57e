# Saving is atomic: tivra-cli convert of the 100 000-cue file is killed with SIGKILL at ten moments
# and the target must each time be the old file or the complete new one. The large file is made
# once per build tree by the benchmark's generator.
find_program(_python3 python3)
if(_python3)
  set(_large ${CMAKE_BINARY_DIR}/cli-fixtures/large_100k.srt)
  add_test(NAME cli/large_srt_fixture
           COMMAND ${_python3} ${PROJECT_SOURCE_DIR}/bench/make_large_srt.py ${_large}
                   ${CMAKE_BINARY_DIR}/cli-fixtures/large_100k_bom.srt)
  set_tests_properties(cli/large_srt_fixture PROPERTIES FIXTURES_SETUP large_srt)
  add_test(NAME cli/convert_killed
           COMMAND ${_python3} ${CMAKE_CURRENT_LIST_DIR}/scripts/kill_during_convert.py
                   ${CMAKE_BINARY_DIR}/bin/tivra-cli ${_large} ${CMAKE_BINARY_DIR}/test-config/cli_convert_killed)
  set_tests_properties(cli/convert_killed PROPERTIES FIXTURES_REQUIRED large_srt TIMEOUT 300
                       ENVIRONMENT "LC_ALL=C.UTF-8")
endif()
