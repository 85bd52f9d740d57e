# tivra-cli texts: the table printed as number#caption#hint, the second "#" written also when the
# hint is empty. PASS_REGULAR_EXPRESSION passes on any one match, so every row that must be present
# gets its own test.
set(_texts_rows
  "en|^1#File#\n"
  "en|\n643#Save#\n"
  "en|\n824#File is exists!#Overwrite it\\?\n"
  "en|\n1071#LINE NO\\.:#\n"
  "en|\n421##Start searching\n"
  "hu|^1#Fájl#\n"
  "hu|\n824#Már létezik a file!#Felülírjam\\?\n")
set(_i 0)
foreach(_row ${_texts_rows})
  string(FIND "${_row}" "|" _bar)
  string(SUBSTRING "${_row}" 0 ${_bar} _lang)
  math(EXPR _from "${_bar} + 1")
  string(SUBSTRING "${_row}" ${_from} -1 _regex)
  math(EXPR _i "${_i} + 1")
  add_test(NAME cli/texts_${_lang}_${_i} COMMAND ${CMAKE_BINARY_DIR}/bin/tivra-cli texts --lang ${_lang})
  set_tests_properties(cli/texts_${_lang}_${_i} PROPERTIES PASS_REGULAR_EXPRESSION "${_regex}"
    ENVIRONMENT "LC_ALL=C.UTF-8")
endforeach()
add_test(NAME cli/texts_bad_language COMMAND ${CMAKE_BINARY_DIR}/bin/tivra-cli texts --lang de)
set_tests_properties(cli/texts_bad_language PROPERTIES WILL_FAIL TRUE)
foreach(_lang hu en)
  add_test(NAME cli/texts_${_lang}_same_as_file
    COMMAND ${CMAKE_COMMAND} -DCLI=${CMAKE_BINARY_DIR}/bin/tivra-cli -DLANG=${_lang}
            -DFILE=${PROJECT_SOURCE_DIR}/data/lang/${_lang}.txt -DOUT=${CMAKE_BINARY_DIR}/texts_${_lang}.out
            -P ${CMAKE_CURRENT_LIST_DIR}/scripts/texts_same_as_file.cmake)
endforeach()
