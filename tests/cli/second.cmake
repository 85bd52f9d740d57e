# tivra-cli dump / convert --second: a translation read into the rows by order ("text2"), refused
# when its format has no cue order to match, and written beside the main output in its own encoding.
include(${CMAKE_CURRENT_LIST_DIR}/helpers/cli_case.cmake)
file(WRITE ${_dir}/second_main.srt "1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nWorld\r\n\r\n3\r\n00:00:05,000 --> 00:00:06,000\r\nBye\r\n")
file(WRITE ${_dir}/second_tr.sub "{900}{950}Szia\n{960}{990}Világ|vége\n")
file(WRITE ${_dir}/second_tr.ass "[Script Info]\n[Events]\nDialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Hallo\n")

tivra_cli_case(dump_second 0 ARGS dump ${_dir}/second_main.srt --second ${_dir}/second_tr.sub
  OUT "\"text\": \"Hello\",[ \n]*\"text2\": \"Szia\".*\"text\": \"World\",[ \n]*\"text2\": \"Világ\\|vége\".*\"text\": \"Bye\",[ \n]*\"text2\": \"\".*\"rows\": 3,[ \n]*\"second\": {[ \n]*\"encoding\": \"UTF\",[ \n]*\"fatal\": false,[ \n]*\"format\": \"1\",[ \n]*\"rows\": 2[ \n]*},[ \n]*\"timingMode\": \"Time\"")
tivra_cli_case(dump_second_refused 1 ARGS dump ${_dir}/second_main.srt --second ${_dir}/second_tr.ass
  OUT "\"second\": {[ \n]*\"encoding\": \"ANSI\",[ \n]*\"fatal\": true,[ \n]*\"format\": \"\",[ \n]*\"rows\": 0"
  NOT_OUT "text2" ERR "cannot be matched to the rows")
tivra_cli_case(dump_second_missing 3 ARGS dump ${_dir}/second_main.srt --second ${_dir}/nothing.srt ERR "cannot open")
tivra_cli_case(convert_second_alone 2 ARGS convert ${_dir}/second_main.srt --second ${_dir}/second_tr.sub -o ${_dir}/x.srt
  ERR "go together")
tivra_cli_case(convert_second_export 2 ARGS convert ${_dir}/second_main.srt --second ${_dir}/second_tr.sub -o ${_dir}/x.srt
  --second-out ${_dir}/x2.ass ERR "written as .srt or .sub")
add_test(NAME cli/convert_second COMMAND ${CMAKE_COMMAND} -DCLI=${_cli} -DDIR=${_dir}
         -P ${CMAKE_CURRENT_LIST_DIR}/scripts/second_check.cmake)
