# tivra-cli settings show / recent on files the script writes into its own configuration folder.
add_test(NAME cli/settings_and_recent
  COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/scripts/settings_check.py ${CMAKE_BINARY_DIR}/bin/tivra-cli)
set_tests_properties(cli/settings_and_recent PROPERTIES ENVIRONMENT "LC_ALL=C.UTF-8")
