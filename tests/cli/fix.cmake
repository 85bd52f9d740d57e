# tivra-cli fix: the clean-up operations and the sound-word removal on the examples they are known
# by, chained in order, in both languages, and the usage errors (exit 2).
include(${CMAKE_CURRENT_LIST_DIR}/helpers/cli_case.cmake)
set(_f ${_dir}/fix)
file(MAKE_DIRECTORY ${_f})
file(WRITE ${_f}/hearing.srt "1\r\n00:00:01,000 --> 00:00:02,000\r\nJOHN: Hello\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\n(door slams)\r\n\r\n3\r\n00:00:05,000 --> 00:00:06,000\r\nI know (sighs)\r\n\r\n4\r\n00:00:07,000 --> 00:00:08,000\r\nJohn: Hello\r\n\r\n5\r\n00:00:09,000 --> 00:00:10,000\r\nTom: Hi\r\n")
file(WRITE ${_f}/dirty.srt "1\r\n00:00:01,000 --> 00:00:02,000\r\nl'm here\r\nl think so\r\n\r\n2\r\n00:00:01,000 --> 00:00:02,000\r\nl'm here\r\nl think so\r\n\r\n3\r\n00:00:03,000 --> 00:00:04,000\r\n-Igen\r\n-Nem\r\n\r\n4\r\n00:00:05,000 --> 00:00:06,000\r\n\r\n\r\n5\r\n00:00:07,000 --> 00:00:08,000\r\nMi ez ?\r\n")

set(_more "További információt a .\"Lista.\" box \\(F5\\) alatt találsz!")
tivra_cli_case(fix_sound_words 0 ARGS fix ${_f}/hearing.srt --op sound-words
  OUT "\"text\": \"- Hello\".*\"text\": \"I know\".*\"text\": \"John: Hello\".*\"text\": \"Tom: Hi\".*\"headings\": \\[[ \n]*\"Hangutánzó szavak és nevek törlése:\".*\"Törölve: \\(door slams\\)\".*\"Kritikus sor: John: Hello\".*\"Ennyi sort módosítottam: 3\",[ \n]*\"Ennyi kritikus sort találtam: 2\",[ \n]*\"${_more}\"")
tivra_cli_case(fix_sound_words_extra_en 0 ARGS fix ${_f}/hearing.srt --op sound-words-extra --lang en
  OUT "\"text\": \"- Hello\".*\"text\": \"I know\".*\"text\": \"Hello\".*\"text\": \"Hi\".*\"Deleted: \\(door slams\\)\".*\"Have modified this many lines: 5\",[ \n]*\"There were no critical lines!\"")
tivra_cli_case(fix_chain 0 ARGS fix ${_f}/dirty.srt --op duplicates --op empty --op l-to-I --op dash-problems --op no-space-before-marks
  OUT "\"cues\": \\[[ \n]*{[ \n]*\"end\": \"00:00:02,000\",[ \n]*\"start\": \"00:00:01,000\",[ \n]*\"text\": \"I'm here|I think so\"[ \n]*},[ \n]*{[^}]*\"text\": \"- Igen|- Nem\"[ \n]*},[ \n]*{[^}]*\"text\": \"Mi ez\\?\"[ \n]*}[ \n]*\\].*\"Ennyi üres sort töröltem: 1\",[ \n]*\"Ennyi üres sort töröltem: 1\",[ \n]*\"Ennyit találtam: 2\",.*\"Ennyit találtam: 1\\+0\".*\"Ennyit találtam: 1\"")
tivra_cli_case(fix_nothing 0 ARGS fix ${_f}/hearing.srt --op music-note --op stray-breaks
  OUT "\"changed\": false,.*\"Nem találtam ilyen sort!\",[ \n]*\"Nincs találat!\"")
tivra_cli_case(fix_unknown 2 ARGS fix ${_f}/dirty.srt --op duplicates --op bogus ERR "unknown --op 'bogus' \\(l-to-I, .*sound-words-extra, .*full-format\\)")
tivra_cli_case(fix_no_op 2 ARGS fix ${_f}/dirty.srt ERR "--op NAME is required")
tivra_cli_case(fix_missing 3 ARGS fix ${_f}/does-not-exist.srt --op empty ERR "cannot open")
