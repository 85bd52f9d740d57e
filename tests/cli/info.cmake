# tivra-cli info / dump: the JSON of a read and the exit statuses 0, 1, 2 and 3.
include(${CMAKE_CURRENT_LIST_DIR}/helpers/cli_case.cmake)
file(WRITE ${_dir}/overlap.srt "1\r\n00:00:01,000 --> 00:00:03,000\r\nElső\r\nsor\r\n\r\n2\r\n00:00:02,000 --> 00:00:04,000\r\nB\r\n")
file(WRITE ${_dir}/frames.sub "{0}{25}A|B\n{30}{40}C\n")
file(WRITE ${_dir}/stops.sub "{0}{25}A\nnot a cue\n{30}{40}C\n")
file(WRITE ${_dir}/words.txt "just some words\n")
string(ASCII 245 _o)  # one byte: "ő" in windows-1250, "õ" in windows-1252
file(WRITE ${_dir}/ansi.srt "1\n00:00:01,000 --> 00:00:02,000\n${_o}\n")

tivra_cli_case(info_srt 0 ARGS info ${_dir}/overlap.srt
  OUT "\"encoding\": \"UTF\",.*\"fatal\": false,.*\"format\": \"2\",.*\"Hiba oka: a kezdő idő kevesebb mint az előző sor befejező ideje\".*\"rows\": 2,.*\"timingMode\": \"Time\""
  NOT_OUT "\"cues\"")
tivra_cli_case(dump_srt 0 ARGS dump ${_dir}/overlap.srt
  OUT "\"end\": \"00:00:03,000\",[ \n]*\"start\": \"00:00:01,000\",[ \n]*\"text\": \"Első\\|sor\"")
tivra_cli_case(dump_frames 0 ARGS dump ${_dir}/frames.sub
  OUT "\"end\": \"40\",[ \n]*\"start\": \"30\",[ \n]*\"text\": \"C\".*\"timingMode\": \"Frame\"")
tivra_cli_case(dump_stops 1 ARGS dump ${_dir}/stops.sub
  OUT "\"text\": \"A\".*\"fatal\": true,.*\"rows\": 1" ERR "cannot be parsed")
tivra_cli_case(info_unknown 1 ARGS info ${_dir}/words.txt OUT "\"format\": \"\"" ERR "no subtitle format")
tivra_cli_case(info_missing 3 ARGS info ${_dir}/does-not-exist.srt ERR "cannot open")
tivra_cli_case(info_no_file 2 ARGS info ERR "no file given")
tivra_cli_case(info_two_files 2 ARGS info ${_dir}/overlap.srt ${_dir}/frames.sub ERR "unexpected argument")
tivra_cli_case(info_bad_codepage 2 ARGS info ${_dir}/ansi.srt --codepage no-such-page ERR "unknown code page")
tivra_cli_case(dump_codepage_default 0 ARGS dump ${_dir}/ansi.srt OUT "\"text\": \"ő\"")
tivra_cli_case(dump_codepage_1252 0 ARGS dump ${_dir}/ansi.srt --codepage windows-1252 OUT "\"text\": \"õ\"")
# The load-time switches: --option NAME, repeatable; an unknown name lists the valid ones.
file(WRITE ${_dir}/gaps.srt "1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n00:00:03,000 --> 00:00:04,000\n\n3\n00:00:05,000 --> 00:00:06,000\nC\n")
tivra_cli_case(info_option_kept 0 ARGS info ${_dir}/gaps.srt OUT "\"rows\": 3,")
tivra_cli_case(info_option_deletes 0 ARGS info ${_dir}/gaps.srt --option MIuressortorles
  OUT "Üres felirattábla miatt: felirattábla törlése.*\"rows\": 2,")
tivra_cli_case(dump_option_repeated 0 ARGS dump ${_dir}/gaps.srt --option MIuressortorles --option MIszokoz
  OUT "\"text\": \"A\".*\"text\": \"C\"" NOT_OUT "\"text\": \"\"")
tivra_cli_case(info_option_unknown 2 ARGS info ${_dir}/gaps.srt --option MIBogus
  ERR "unknown option 'MIBogus'.*MIUresNe.*MIMentAt.*MIkottajel")
tivra_cli_case(info_option_missing_name 2 ARGS info ${_dir}/gaps.srt --option ERR "needs")
# UTF-8 without a byte-order mark is read as UTF-8.
file(WRITE ${_dir}/spanish.srt "1\r\n00:00:01,000 --> 00:00:02,000\r\n¿Qué pasó, señor?\r\n")
tivra_cli_case(dump_utf8_without_mark 0 ARGS dump ${_dir}/spanish.srt OUT "\"text\": \"¿Qué pasó, señor\\?\".*\"encoding\": \"UTF\",")
