# tivra-cli fix with the line-breaking operations and the full formatting: the worked examples
# (the share of a split in integers, the four-line split, halving, joining, the basic errors),
# the threshold, and the usage errors of the new options.
include(${CMAKE_CURRENT_LIST_DIR}/helpers/cli_case.cmake)
set(_l ${_dir}/linebreak)
file(MAKE_DIRECTORY ${_l})
# 78 characters in 3 s, split after the comma at 34: 43 % of the time, 1,290 s.
file(WRITE ${_l}/long.srt "1\r\n00:00:10,000 --> 00:00:13,000\r\nEz egy nagyon hosszú sor volt itt, amelyet két felirattáblára kell osztani ma.\r\n\r\n2\r\n00:00:14,000 --> 00:00:14,600\r\nabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzab\r\n")
file(WRITE ${_l}/lines.srt "1\r\n00:00:01,000 --> 00:00:05,000\r\nabc\r\ndefg\r\nhijkl\r\nmnopq\r\n\r\n2\r\n00:00:06,000 --> 00:00:07,000\r\nabcdefghijklmnopqrstu abcdefghijklmnopqrstuvw\r\n\r\n3\r\n00:00:08,000 --> 00:00:09,000\r\nHol vagy\r\nmost?\r\n\r\n4\r\n00:00:10,000 --> 00:00:11,000\r\nItt.\r\nOtt.\r\n")
file(WRITE ${_l}/basic.srt "1\r\n00:00:01,000 --> 00:00:02,000\r\nHello ?\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\n* *\r\n\r\n3\r\n00:00:05,000 --> 00:00:06,000\r\nNem tudom\r\nhogy miért nem jössz velünk\r\n")
file(WRITE ${_l}/threshold.srt "1\r\n00:00:01,000 --> 00:00:04,000\r\nEz a sor harminckilenc betűből áll most\r\n")
file(WRITE ${_l}/full.srt "1\r\n00:00:01,000 --> 00:00:04,000\r\nJOHN: Ez egy elég hosszú mondat,ami most itt eltörhető.\r\n\r\n2\r\n00:00:05,000 --> 00:00:05,200\r\nHol vagy\r\nmost ?\r\n\r\n3\r\n00:00:06,000 --> 00:00:07,000\r\n(door slams)\r\n")

set(_more "További információt a .\"Lista.\" box \\(F5\\) alatt találsz!")
tivra_cli_case(fix_break 0 ARGS fix ${_l}/long.srt --op break
  OUT "\"end\": \"00:00:11,290\",[ \n]*\"start\": \"00:00:10,000\",[ \n]*\"text\": \"Ez egy nagyon hosszú sor volt itt,\".*\"end\": \"00:00:13,000\",[ \n]*\"start\": \"00:00:11,290\",[ \n]*\"text\": \"amelyet két felirattáblára\\|kell osztani ma.\".*\"Aggresszív sortörés\".*\"Javítás jellege: 1 soros\".*\"Ennyi sort módosítottam:\",[ \n]*\"Egysoros: 1;       Kétsoros: 0;       Háromsoros: 0\",[ \n]*\"${_more} De volt 1 darab nem törhető sor!\"")
tivra_cli_case(fix_break_threshold 0 ARGS fix ${_l}/threshold.srt --op break --threshold 40 --lang en
  OUT "\"text\": \"Ez a sor harminckilenc betűből áll most\".*\"I couldn't found table to be modified!\"")
tivra_cli_case(fix_break_default 0 ARGS fix ${_l}/threshold.srt --op break
  OUT "\"text\": \"Ez a sor harminckilenc\\|betűből áll most\"")
tivra_cli_case(fix_lines 0 ARGS fix ${_l}/lines.srt --op split4 --op halve --op join-short
  OUT "\"end\": \"00:00:02,600\",[ \n]*\"start\": \"00:00:01,000\",[ \n]*\"text\": \"abc defg\".*\"start\": \"00:00:02,600\",[ \n]*\"text\": \"hijkl mnopq\".*\"text\": \"abcdefghijklmnopqrstu\\|abcdefghijklmnopqrstuvw\".*\"text\": \"Hol vagy most\\?\".*\"text\": \"Itt.\\|Ott.\".*\"4 soros táblák törése\",[ \n]*\"Felirattábla-felezés /38-72 betű/:\",[ \n]*\"Egy sorba húzás:\"")
tivra_cli_case(fix_basic_errors 0 ARGS fix ${_l}/basic.srt --op basic-errors
  OUT "\"text\": \"Hello\\?\".*\"text\": \"Nem tudom hogy\\|miért nem jössz velünk\".*\"Törölve: \\* \\*\".*\"Ennyit találtam: 3\"")
tivra_cli_case(fix_basic_errors_en 0 ARGS fix ${_l}/basic.srt --op basic-errors --lang en
  OUT "\"text\": \"Nem tudom\\|hogy miért nem jössz velünk\".*\"Basic mistake formatting\".*\"Found items: 2\"")
tivra_cli_case(fix_full_format 0 ARGS fix ${_l}/full.srt --op full-format --step 10
  OUT "\"text\": \"Ez egy elég hosszú mondat,\\|ami most itt eltörhető.\".*\"start\": \"00:00:05,000\",[ \n]*\"text\": \"Hol vagy most\\?\"[ \n]*}[ \n]*\\],[ \n]*\"headings\": \\[[ \n]*\"Teljes formázás\".*\"Törölve: \\(door slams\\)\".*\"Javítás jellege: 1 soros\"")
tivra_cli_case(fix_bad_threshold 2 ARGS fix ${_l}/long.srt --op break --threshold 5 ERR "--threshold must be a number from 10 to 99")
tivra_cli_case(fix_bad_step 2 ARGS fix ${_l}/full.srt --op full-format --step 3 ERR "--step must be 1 or 10")
