# tivra-cli shift, stretch, round, lengthen, sort, split and join: the worked examples of the
# timing tools in both time bases, their refusals (exit 2) and the files split and join write.
include(${CMAKE_CURRENT_LIST_DIR}/helpers/cli_case.cmake)
set(_t ${_dir}/timing)
file(MAKE_DIRECTORY ${_t})
file(WRITE ${_t}/three.srt "1\r\n00:00:00,500 --> 00:00:11,000\r\nA\r\n\r\n2\r\n00:00:15,000 --> 00:00:16,000\r\nB\r\n\r\n3\r\n00:00:20,000 --> 00:00:21,000\r\nC\r\n")
file(WRITE ${_t}/frames.sub "{5}{20}A\n{999995}{999996}B\n")
file(WRITE ${_t}/round.srt "1\r\n00:00:01,250 --> 00:00:01,350\r\nA\r\n\r\n2\r\n00:00:01,150 --> 00:00:05,050\r\nB\r\n")
file(WRITE ${_t}/short.srt "1\r\n00:00:05,000 --> 00:00:05,100\r\nA\r\n\r\n2\r\n00:00:05,300 --> 00:00:05,400\r\nB\r\n")
file(WRITE ${_t}/quarter.srt "1\r\n00:00:08,000 --> 00:00:09,000\r\nP\r\n\r\n2\r\n00:00:10,000 --> 00:00:10,200\r\nX\r\n\r\n3\r\n00:00:10,600 --> 00:00:12,000\r\nN\r\n")
file(WRITE ${_t}/shuffled.srt "1\r\n00:00:05,000 --> 00:00:06,000\r\nC\r\n\r\n2\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n3\r\n00:00:01,500 --> 00:00:03,000\r\nB\r\n")

tivra_cli_case(shift_clamps 0 ARGS shift ${_t}/three.srt --by -00:00:01,000
  OUT "\"end\": \"00:00:10,000\",[ \n]*\"start\": \"00:00:00,000\"")
tivra_cli_case(shift_frames 0 ARGS shift ${_t}/frames.sub --by -10
  OUT "\"end\": \"10\",[ \n]*\"start\": \"0\",.*\"end\": \"999986\",[ \n]*\"start\": \"999985\"")
tivra_cli_case(shift_frames_limit 0 ARGS shift ${_t}/frames.sub --by +10 OUT "\"end\": \"999999\",[ \n]*\"start\": \"999999\"")
tivra_cli_case(shift_up_start 0 ARGS shift ${_t}/three.srt --by +00:00:00,500 --row 2 --up --count 1 --start
  OUT "\"end\": \"00:00:11,000\",[ \n]*\"start\": \"00:00:00,500\".*\"end\": \"00:00:16,000\",[ \n]*\"start\": \"00:00:15,500\".*\"start\": \"00:00:20,000\"")
tivra_cli_case(shift_zero 2 ARGS shift ${_t}/three.srt --by +00:00:00,000 ERR "0-val nem lenne értelme módosítani!")
tivra_cli_case(shift_bad_time 2 ARGS shift ${_t}/three.srt --by +00:75:00,000 ERR "--by")
tivra_cli_case(shift_frame_zero_lead 2 ARGS shift ${_t}/frames.sub --by +05 ERR "0-val nem kezdődhet az érték!")
tivra_cli_case(shift_row_direction 2 ARGS shift ${_t}/three.srt --by +00:00:01,000 --row 2 ERR "--up or --down")

tivra_cli_case(stretch_last 0 ARGS stretch ${_t}/three.srt --last-start 00:00:39,500
  OUT "\"end\": \"00:00:21,500\",[ \n]*\"start\": \"00:00:00,500\".*\"end\": \"00:00:31,500\",[ \n]*\"start\": \"00:00:29,500\".*\"end\": \"00:00:41,500\",[ \n]*\"start\": \"00:00:39,500\"")
tivra_cli_case(stretch_keep 0 ARGS stretch ${_t}/three.srt --last-start 00:00:39,500 --keep-durations
  OUT "\"end\": \"00:00:30,500\",[ \n]*\"start\": \"00:00:29,500\"")
tivra_cli_case(stretch_same 2 ARGS stretch ${_t}/three.srt --first-start 00:00:20,000 ERR "Ugyanaz a két érték")
tivra_cli_case(stretch_later_en 2 ARGS stretch ${_t}/three.srt --first-start 00:00:30,000 --lang en ERR "The first time is longer than second time!")

tivra_cli_case(round_half_even 0 ARGS round ${_t}/round.srt
  OUT "\"end\": \"00:00:01,400\",[ \n]*\"start\": \"00:00:01,200\".*\"end\": \"00:00:05,000\",[ \n]*\"start\": \"00:00:01,200\"")
tivra_cli_case(round_frames 2 ARGS round ${_t}/frames.sub ERR "time values only")

tivra_cli_case(lengthen_half 0 ARGS lengthen ${_t}/short.srt --to 0.5
  OUT "\"end\": \"00:00:05,500\",[ \n]*\"start\": \"00:00:05,000\".*\"end\": \"00:00:06,000\",[ \n]*\"start\": \"00:00:05,500\".*\"heading\": \"A vizsgálat eredménye\".*\"Ennyi 0,5 mp alatti időt javítottam: 3\"")
tivra_cli_case(lengthen_quarter 0 ARGS lengthen ${_t}/quarter.srt --to 0.75 --lang en
  OUT "\"end\": \"00:00:10,600\",[ \n]*\"start\": \"00:00:09,850\".*\"Expand to 0,75 sec\"")
tivra_cli_case(lengthen_nothing 0 ARGS lengthen ${_t}/three.srt --to 0.75 OUT "Nem találtam módosítandó táblát!")
tivra_cli_case(lengthen_bad 2 ARGS lengthen ${_t}/three.srt --to 1 ERR "--to must be 0.5 or 0.75")

tivra_cli_case(sort_then_check 0 ARGS sort ${_t}/shuffled.srt
  OUT "\"text\": \"A\".*\"text\": \"B\".*\"text\": \"C\".*\"Ennyi hibát találtam a rendezés után:\",[ \n]*\"1/1\"")

add_test(NAME cli/split_join COMMAND ${CMAKE_COMMAND} -DCLI=${_cli} -DWORK=${CMAKE_BINARY_DIR}/test-config/cli_split_join
         -P ${CMAKE_CURRENT_LIST_DIR}/scripts/split_join.cmake)
tivra_cli_case(split_first_row 2 ARGS split ${_t}/three.srt --at 1 --new-start 00:00:00,000 ERR "Az első sort nem jelölheted ki!")
