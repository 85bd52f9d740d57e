# tivra-cli hash and mediainfo on the player tests' media, against independent computations and
# the mediainfo program.
include(${CMAKE_CURRENT_SOURCE_DIR}/player/media_fixture.cmake)
find_program(_python3 python3)
if(_python3)
  add_test(NAME cli/media_hash_and_info
           COMMAND ${_python3} ${CMAKE_CURRENT_LIST_DIR}/scripts/media_check.py ${CMAKE_BINARY_DIR}/bin/tivra-cli
                   ${TIVRA_TEST_MEDIA} ${CMAKE_BINARY_DIR}/test-config/cli_media)
  set_tests_properties(cli/media_hash_and_info PROPERTIES FIXTURES_REQUIRED player_media TIMEOUT 300
                       ENVIRONMENT "LC_ALL=C.UTF-8")
endif()
