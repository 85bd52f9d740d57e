# make install: the programs, the desktop entry, the icon, the metainfo and the man page land in a
# temporary prefix; the entry and the metainfo pass their validators and the installed tivra-cli
# runs. Skipped (77) when the validators are not installed.
add_test(NAME cli/install COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/cli/scripts/install_check.sh ${CMAKE_BINARY_DIR})
set_tests_properties(cli/install PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)

# make package: the Debian package declares its dependencies and carries every installed file.
add_test(NAME cli/package COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/cli/scripts/package_check.sh ${CMAKE_BINARY_DIR})
set_tests_properties(cli/package PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
