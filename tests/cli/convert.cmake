# tivra-cli convert: bytes of the ordinary save and of two exports, and the exit statuses.
add_test(NAME cli/convert COMMAND ${CMAKE_COMMAND} -DCLI=${CMAKE_BINARY_DIR}/bin/tivra-cli
         -DWORK=${CMAKE_BINARY_DIR}/test-config/cli_convert -P ${CMAKE_CURRENT_SOURCE_DIR}/cli/scripts/convert_check.cmake)
