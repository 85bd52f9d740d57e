# tivra-cli check, repair, list and colours: the lists, messages, cues and colours of the examples
# the checks are known by, in both languages and time bases, and the usage errors (exit 2).
include(${CMAKE_CURRENT_LIST_DIR}/helpers/cli_case.cmake)
set(_q ${_dir}/quality)
file(MAKE_DIRECTORY ${_q})
file(WRITE ${_q}/touching.srt "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n2\r\n00:00:02,000 --> 00:00:03,000\r\nB\r\n")
file(WRITE ${_q}/overlap.srt "1\r\n00:00:01,000 --> 00:00:03,000\r\nA\r\n\r\n2\r\n00:00:02,500 --> 00:00:04,000\r\nB\r\n")
file(WRITE ${_q}/short.srt "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n2\r\n00:00:05,000 --> 00:00:05,300\r\nB\r\n")
file(WRITE ${_q}/single.srt "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n")
file(WRITE ${_q}/frames.sub "{0}{25}A\n{20}{40}B\n")
# 500 ms, 799 ms, a line of 38 letters, three lines, and 30 letters in one second.
file(WRITE ${_q}/lists.srt "1\r\n00:00:01,000 --> 00:00:01,500\r\nHalf\r\n\r\n2\r\n00:00:02,000 --> 00:00:02,799\r\nShort\r\n\r\n3\r\n00:00:03,000 --> 00:00:06,000\r\nxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\r\n\r\n4\r\n00:00:07,000 --> 00:00:10,000\r\na\r\nb\r\nc\r\n\r\n5\r\n00:00:11,000 --> 00:00:12,000\r\naaaaaaaaaaaaaaa\r\nbbbbbbbbbbbbbbb\r\n")

set(_more "További információt a .\"Lista.\" box \\(F5\\) alatt találsz!")
tivra_cli_case(check_touching 0 ARGS check ${_q}/touching.srt
  OUT "\"changed\": false,.*\"SOR SZÁMA: 1      Idő: 00:00:01,000-->00:00:02,000\",[ \n]*\"SOR SZÁMA: 2      Idő: 00:00:02,000-->00:00:03,000\",[ \n]*\"Átfedés\".*\"Ennyi átfedést/hibát találtam összesen:\",[ \n]*\"1/0\",[ \n]*\"${_more}\"")
tivra_cli_case(check_touching_repair 0 ARGS check ${_q}/touching.srt --repair
  OUT "\"changed\": true,.*\"start\": \"00:00:02,001\".*\"Javítás\".*\"Ennyi átfedést javítottam ki:\",[ \n]*\"1/0\"")
tivra_cli_case(check_overlap 0 ARGS check ${_q}/overlap.srt
  OUT "\"A/Az 2. sor kezdő értéke kisebb, mint a/az 1. sor befejező értéke!\".*\"0/1\"")
tivra_cli_case(check_overlap_en 0 ARGS check ${_q}/overlap.srt --lang en
  OUT "\"heading\": \"Result of examination of overlap\".*\"The 2. line's start is less than the end of the 1. line!\".*\"Number of overlap/error:\",[ \n]*\"0/1\"")
tivra_cli_case(check_overlap_step10 0 ARGS check ${_q}/overlap.srt --repair --step 10
  OUT "\"start\": \"00:00:03,010\"")
tivra_cli_case(check_min_length 0 ARGS check ${_q}/short.srt --repair --min-length --lang en
  OUT "\"end\": \"00:00:05,500\".*\"Time: 00:00:05,000-->00:00:05,300  :From what\".*\"Expand to 0,5 sec\".*\"Have modified this many lines under 0,5 sec: 1\"")
tivra_cli_case(check_frames 0 ARGS check ${_q}/frames.sub --repair --step 10
  OUT "\"start\": \"30\".*\"SOR SZÁMA: 2      Idő: 30-->40\"")
tivra_cli_case(check_stats 0 ARGS check ${_q}/short.srt --stats
  OUT "\"stats\": \\[[ \n]*\"0 mp alatt: 0\",[ \n]*\"0 - 0.249 mp: 0\",[ \n]*\"0.250 - 0.499 mp: 1\"")
tivra_cli_case(check_nothing 0 ARGS check ${_q}/single.srt OUT "\"changed\": false,.*\"Nem találtam átfedést/hibát!\"")
tivra_cli_case(check_bad_step 2 ARGS check ${_q}/overlap.srt --repair --step 3 ERR "--step must be 1 or 10")
tivra_cli_case(check_step_without_repair 2 ARGS check ${_q}/overlap.srt --min-length ERR "add --repair")
tivra_cli_case(check_errors_only_with_repair 2 ARGS check ${_q}/overlap.srt --repair --errors-only ERR "leave out --repair")
tivra_cli_case(check_missing 3 ARGS check ${_q}/does-not-exist.srt ERR "cannot open")
add_test(NAME cli/check_writes COMMAND ${CMAKE_COMMAND} -DCLI=${_cli} -DIN=${_q}/overlap.srt
         -DWORK=${CMAKE_BINARY_DIR}/test-config/cli_check_writes -P ${CMAKE_CURRENT_LIST_DIR}/scripts/check_writes.cmake)

tivra_cli_case(repair_middle 0 ARGS repair ${_q}/overlap.srt --strategy middle
  OUT "\"changed\": true,.*\"end\": \"00:00:02,750\",.*\"start\": \"00:00:02,750\",.*\"heading\": \"Átfedés javítása\".*\"Javítás\".*\"Ennyi sort módosítottam: 1\"")
tivra_cli_case(repair_end 0 ARGS repair ${_q}/overlap.srt --strategy end OUT "\"start\": \"00:00:03,000\"")
tivra_cli_case(repair_start 0 ARGS repair ${_q}/overlap.srt --strategy start OUT "\"end\": \"00:00:02,500\"")
tivra_cli_case(repair_frames 0 ARGS repair ${_q}/frames.sub --strategy middle OUT "\"end\": \"22\",.*\"start\": \"22\"")
tivra_cli_case(repair_nothing 0 ARGS repair ${_q}/touching.srt --strategy end OUT "\"changed\": false,.*\"message\": \\[[ \n]*\\]")
tivra_cli_case(repair_no_strategy 2 ARGS repair ${_q}/overlap.srt ERR "--strategy end\\|middle\\|start is required")
tivra_cli_case(repair_bad_strategy 2 ARGS repair ${_q}/overlap.srt --strategy side ERR "end, middle or start, not 'side'")

tivra_cli_case(list_half 0 ARGS list ${_q}/lists.srt --kind half
  OUT "\"heading\": \"0.5 mp-es táblák listája\",.*\"SOR SZÁMA: 1\",[ \n]*\"00:00:01,000-->00:00:01,500\",[ \n]*\"0,5 mp-es sor\"")
tivra_cli_case(list_short 0 ARGS list ${_q}/lists.srt --kind short
  OUT "\"Ennyit találtam: 2\",.*\"SOR SZÁMA: 2\",[ \n]*\"00:00:02,000-->00:00:02,799\",[ \n]*\"Különbség: 0,799 mp\"")
tivra_cli_case(list_short_en 0 ARGS list ${_q}/lists.srt --kind short --lang en
  OUT "\"heading\": \"List of 0,8 sec shorter tables\".*\"Found items: 2\".*\"Difference: 0,5 sec\"")
tivra_cli_case(list_lines 0 ARGS list ${_q}/lists.srt --kind lines OUT "\"list\": \\[[ \n]*\"\",[ \n]*\"SOR SZÁMA: 4\"[ \n]*\\]")
tivra_cli_case(list_threshold 0 ARGS list ${_q}/lists.srt --kind threshold
  OUT "\"heading\": \"Küszöbszám feletti táblák listája /37/\",.*\"ÖSSZESEN: 1\",[ \n]*\"\",[ \n]*\"SOR SZÁMA: 3\"")
tivra_cli_case(list_threshold_42 0 ARGS list ${_q}/lists.srt --kind threshold --threshold 42
  OUT "\"heading\": \"Küszöbszám feletti táblák listája /42/\",.*\"Nem találtam ilyen sort!\"")
tivra_cli_case(list_reading 0 ARGS list ${_q}/lists.srt --kind reading
  OUT "\"heading\": \"Kevés olvasási idejű táblák listázása: 40ms/kar.\",.*\"ÖSSZESEN: 1\",[ \n]*\"\",[ \n]*\"SOR SZÁMA: 5\"")
tivra_cli_case(list_empty_none_en 0 ARGS list ${_q}/lists.srt --kind empty --lang en
  OUT "\"list\": \\[[ \n]*\\],.*\"I haven't found a table like this!\"")
tivra_cli_case(list_no_kind 2 ARGS list ${_q}/lists.srt ERR "--kind is required")
tivra_cli_case(list_bad_kind 2 ARGS list ${_q}/lists.srt --kind long ERR "unknown --kind 'long'")
tivra_cli_case(list_bad_threshold 2 ARGS list ${_q}/lists.srt --kind threshold --threshold 5 ERR "from 10 to 99")
tivra_cli_case(list_bad_ms 2 ARGS list ${_q}/lists.srt --kind reading --ms 45 ERR "--ms must be 40 or 50")

# Row 1 lasts 500 ms (orange), row 2 799 ms (orange), row 3 has a long line, row 4 three lines,
# row 5 too little reading time.
tivra_cli_case(colours_all 0 ARGS colours ${_q}/lists.srt --switch 58 --switch 38 --switch 3 --switch reading40
  OUT "\"Kezdes\": \"#FF8000\".*\"Szoveg\": \"#FF0000\".*\"Szoveg\": \"#09D303\".*\"Kezdes\": \"#FFA8FF\"")
tivra_cli_case(colours_none 0 ARGS colours ${_q}/lists.srt NOT_OUT "#")
tivra_cli_case(colours_bad_switch 2 ARGS colours ${_q}/lists.srt --switch 7 ERR "unknown --switch '7'")
tivra_cli_case(colours_two_readings 2 ARGS colours ${_q}/lists.srt --switch reading40 --switch reading50
  ERR "exclude each other")
