# tivra-cli formats: the 46 catalogue entries and WebVTT, one "name<TAB>extension" line each, in order.
add_test(NAME cli/formats_first COMMAND ${CMAKE_BINARY_DIR}/bin/tivra-cli formats)
set_tests_properties(cli/formats_first PROPERTIES PASS_REGULAR_EXPRESSION "^Adobe Encore DVD\t\\.txt\nAdvanced SubStation Alpha\t\\.ass\n")
add_test(NAME cli/formats_last COMMAND ${CMAKE_BINARY_DIR}/bin/tivra-cli formats)
set_tests_properties(cli/formats_last PROPERTIES PASS_REGULAR_EXPRESSION "\nViPlay Subtitle File\t\\.vsf\nZeroG\t\\.zeg\nWebVTT\t\\.vtt\n$")
add_test(NAME cli/formats_dfxp COMMAND ${CMAKE_BINARY_DIR}/bin/tivra-cli formats)
set_tests_properties(cli/formats_dfxp PROPERTIES PASS_REGULAR_EXPRESSION "\nDKS Subtitle Format\t\\.dks\n")
