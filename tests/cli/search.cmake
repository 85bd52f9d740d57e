# tivra-cli find, replace and effect: the search tab's rules and directions, the list search,
# replace all (with replacements that hold the searched text), the two effects, a written file,
# and the refusals and usage errors (exit 2).
include(${CMAKE_CURRENT_LIST_DIR}/helpers/cli_case.cmake)
set(_s ${_dir}/search)
file(MAKE_DIRECTORY ${_s})
file(WRITE ${_s}/words.srt "1\r\n00:00:01,000 --> 00:00:02,000\r\nAz első sor\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nNem van\r\nma\r\n\r\n3\r\n00:00:05,000 --> 00:00:06,000\r\nabc ab\r\n\r\n4\r\n00:00:07,000 --> 00:00:08,000\r\n(ab) xx\r\n")
file(WRITE ${_s}/effect.srt "1\r\n00:00:01,000 --> 00:00:02,003\r\nab\r\ncde\r\n\r\n2\r\n00:00:05,000 --> 00:00:06,000\r\nvége\r\n")
file(WRITE ${_s}/effect.sub "{100}{150}abcde\r\n")

tivra_cli_case(find_across_breaks 0 ARGS find ${_s}/words.srt --text "van ma" --across-breaks
  OUT "\"found\": \\[[ \n]*{[ \n]*\"end\": \"00:00:04,000\",[ \n]*\"position\": 5,[ \n]*\"row\": 2,.*\"text\": \"Nem van\\|ma\"")
tivra_cli_case(find_breaks_count 0 ARGS find ${_s}/words.srt --text "van ma"
  OUT "\"found\": \\[[ \n]*\\],.*\"Nincs \\(több\\) ilyen:\",[ \n]*\"van ma\"")
# Only the first occurrence counts: "abc ab" does not match a whole-word "ab", "(ab) xx" does.
tivra_cli_case(find_whole_word 0 ARGS find ${_s}/words.srt --text ab --whole-word
  OUT "\"position\": 2,[ \n]*\"row\": 4,")
tivra_cli_case(find_from_back 0 ARGS find ${_s}/words.srt --text AZ --from 3 --back --case
  OUT "\"found\": \\[[ \n]*\\]")
tivra_cli_case(find_back_lower 0 ARGS find ${_s}/words.srt --text AZ --from 3 --back
  OUT "\"row\": 1,")
tivra_cli_case(find_all_en 0 ARGS find ${_s}/words.srt --text ab --all --lang en
  OUT "\"row\": 3,.*\"row\": 4,.*\"heading\": \"Result of listed search:\",[ \n]*\"list\": \\[[ \n]*\"\",[ \n]*\"LINE NO.: 3      Time: 00:00:05,000-->00:00:06,000\",[ \n]*\"abc ab\",.*\"You can find the result under List tab.\"")
tivra_cli_case(find_all_from 2 ARGS find ${_s}/words.srt --text ab --all --from 2 ERR "--all searches every row")
tivra_cli_case(find_bad_row 2 ARGS find ${_s}/words.srt --text ab --from 9 ERR "--from must be a row number from 1 to 4")

tivra_cli_case(replace_runaway 0 ARGS replace ${_s}/words.srt --find ab --with xaby -o ${_s}/replaced.srt
  OUT "\"count\": 3,.*\"text\": \"xabyc xaby\".*\"text\": \"\\(xaby\\) xx\".*\"SOR SZÁMA: 3\",[ \n]*\"abc ab   :Miről\",[ \n]*\"xabyc ab   :Mire\",[ \n]*\"\",[ \n]*\"SOR SZÁMA: 3\",[ \n]*\"xabyc ab   :Miről\",[ \n]*\"xabyc xaby   :Mire\".*\"Ennyit találtam és cseréltem le: 3\"")
tivra_cli_case(replace_written 0 ARGS dump ${_s}/replaced.srt OUT "\"text\": \"xabyc xaby\"")
# The file the replace above writes: run after it, also when the tests run in parallel.
set_tests_properties(cli/replace_runaway PROPERTIES FIXTURES_SETUP search_replaced)
set_tests_properties(cli/replace_written PROPERTIES FIXTURES_REQUIRED search_replaced)
tivra_cli_case(replace_twice_in_row 0 ARGS replace ${_s}/words.srt --find x --with y OUT "\"count\": 2,.*\"text\": \"\\(ab\\) yy\"")
tivra_cli_case(replace_at_start 0 ARGS replace ${_s}/words.srt --find a --with b --at-start
  OUT "\"count\": 2,.*\"text\": \"bz első sor\".*\"text\": \"bbc ab\"")
tivra_cli_case(replace_nothing 0 ARGS replace ${_s}/words.srt --find qq --with r --lang en
  OUT "\"changed\": false,.*\"I haven't found anything by your text!\"")
tivra_cli_case(replace_same 2 ARGS replace ${_s}/words.srt --find ab --with ab ERR "Ugyanaz a két érték szerepel a mezőkben!")
tivra_cli_case(replace_missing 2 ARGS replace ${_s}/words.srt --find ab ERR "--find X and --with Y are required")

tivra_cli_case(effect_typewriter 0 ARGS effect ${_s}/effect.srt --row 1 --typewriter
  OUT "\"end\": \"00:00:01,200\",[ \n]*\"start\": \"00:00:01,000\",[ \n]*\"text\": \"a\".*\"text\": \"ab\\|c\".*\"end\": \"00:00:02,003\",[ \n]*\"start\": \"00:00:01,800\",[ \n]*\"text\": \"ab\\|cde\"[ \n]*},[ \n]*{[ \n]*\"end\": \"00:00:06,000\",[ \n]*\"start\": \"00:00:05,000\",[ \n]*\"text\": \"vége\".*\"rows\": 5")
tivra_cli_case(effect_karaoke_last_row 0 ARGS effect ${_s}/effect.srt --row 2 --karaoke 00ff00
  OUT "\"text\": \"<font color=..#00FF00..>v</font>ége\".*\"end\": \"00:00:06,000\",[ \n]*\"start\": \"00:00:05,750\",[ \n]*\"text\": \"<font color=..#00FF00..>vége</font>\"[ \n]*}[ \n]*\\]")
tivra_cli_case(effect_frames 0 ARGS effect ${_s}/effect.sub --row 1 --typewriter -o ${_s}/effect_out.sub
  OUT "\"end\": \"110\",[ \n]*\"start\": \"100\",[ \n]*\"text\": \"a\".*\"end\": \"150\",[ \n]*\"start\": \"140\",[ \n]*\"text\": \"abcde\"")
tivra_cli_case(effect_frames_written 0 ARGS dump ${_s}/effect_out.sub OUT "\"start\": \"130\",[ \n]*\"text\": \"abcd\"")
set_tests_properties(cli/effect_frames PROPERTIES FIXTURES_SETUP search_effect_out)
set_tests_properties(cli/effect_frames_written PROPERTIES FIXTURES_REQUIRED search_effect_out)
tivra_cli_case(effect_both 2 ARGS effect ${_s}/effect.srt --row 1 --typewriter --karaoke FF0000 ERR "give one of")
tivra_cli_case(effect_bad_colour 2 ARGS effect ${_s}/effect.srt --row 1 --karaoke red ERR "six hexadecimal digits")
tivra_cli_case(effect_bad_row 2 ARGS effect ${_s}/effect.srt --row 0 --typewriter ERR "--row must be a row number from 1 to 2")
