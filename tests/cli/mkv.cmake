# tivra-cli tracks / extract on the test media (player and extraction fixtures), with the real
# mkvmerge and mkvextract, and the fake extractor for a failing export.
# (tivra_cli_case comes from info.cmake, read before this file.)
set(TIVRA_TEST_MEDIA ${CMAKE_BINARY_DIR}/test-media)
if(NOT TEST player/media)
  add_test(NAME player/media COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/player/make_media.sh ${TIVRA_TEST_MEDIA})
  set_tests_properties(player/media PROPERTIES FIXTURES_SETUP player_media TIMEOUT 300)
endif()
if(NOT TEST tools/mkv_media)
  add_test(NAME tools/mkv_media COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/make_mkv_media.sh ${TIVRA_TEST_MEDIA})
  set_tests_properties(tools/mkv_media PROPERTIES FIXTURES_SETUP mkv_media TIMEOUT 120)
endif()
set(_mkv_out ${CMAKE_BINARY_DIR}/cli-fixtures/mkv)
file(MAKE_DIRECTORY ${_mkv_out}/kept ${_mkv_out}/fresh ${_mkv_out}/failing ${_mkv_out}/loaded)
file(WRITE ${_mkv_out}/kept/clip_track4_hun.srt "keep me\n")
set(_multi "${TIVRA_TEST_MEDIA}/multi & tracks.mkv")

tivra_cli_case(tracks_multi 0 ARGS tracks ${_multi}
  OUT "^Track 1 - Hungarian \\[hu\\] \\(UTF-8\\) \\[default\\]\t1#S_TEXT/UTF8#hun\nTrack 2 -  \\(ASS\\) \\(Signs & songs\\) \t2#S_TEXT/ASS#\nTrack 3 - English \\[en\\] \\(UTF-8\\) \\[default,forced\\]\t3#S_TEXT/UTF8#eng\n$")
tivra_cli_case(tracks_none 0 ARGS tracks ${TIVRA_TEST_MEDIA}/clip_av.mkv OUT "^$")
tivra_cli_case(tracks_not_matroska 1 ARGS tracks ${TIVRA_TEST_MEDIA}/not_a_video.avi ERR "is not a Matroska file")
tivra_cli_case(tracks_missing 3 ARGS tracks ${TIVRA_TEST_MEDIA}/missing.mkv ERR "cannot open")
tivra_cli_case(tracks_usage 2 ARGS tracks ERR "usage: tivra-cli tracks MKV")
tivra_cli_case(extract_track 0 ARGS extract ${TIVRA_TEST_MEDIA}/clip.mkv --track 4#S_TEXT/UTF8#hun
  --out-dir ${_mkv_out}/fresh --overwrite
  OUT "^${_mkv_out}/fresh/clip_track4_hun.srt\n$" ERR "Progress: 100%")
tivra_cli_case(extract_by_number 0 ARGS extract ${_multi} --track 2 --out-dir ${_mkv_out}/fresh --overwrite
  OUT "multi & tracks_track2_unn.ass\n$")
# "load when done": the track is read while mkvextract writes it and the rows are taken over.
tivra_cli_case(extract_load 0 ARGS extract ${_multi} --track 1 --out-dir ${_mkv_out}/loaded --overwrite --load
  OUT "multi & tracks_track1_hun.srt\n$" ERR "Loaded: [1-9][0-9]* cues \\(read while it was written\\)")
tivra_cli_case(extract_kept 4 ARGS extract ${TIVRA_TEST_MEDIA}/clip.mkv --track 4#S_TEXT/UTF8#hun
  --out-dir ${_mkv_out}/kept ERR "exists and was kept")
tivra_cli_case(extract_bad_track 2 ARGS extract ${TIVRA_TEST_MEDIA}/clip.mkv --track x#S_TEXT/UTF8#hun
  --out-dir ${_mkv_out}/fresh ERR "not a track description")
tivra_cli_case(extract_no_track 1 ARGS extract ${TIVRA_TEST_MEDIA}/clip_av.mkv --track 4#S_TEXT/UTF8#hun
  --out-dir ${_mkv_out}/fresh ERR "no track 4")
tivra_cli_case(extract_no_folder 4 ARGS extract ${TIVRA_TEST_MEDIA}/clip.mkv --track 4#S_TEXT/UTF8#hun
  --out-dir ${_mkv_out}/nowhere ERR "cannot write")
tivra_cli_case(extract_fails 1 ARGS extract ${TIVRA_TEST_MEDIA}/clip.mkv --track 4#S_TEXT/UTF8#hun
  --out-dir ${_mkv_out}/failing ERR "mkvextract failed \\(exit status 2\\): Error: the fake extractor was told to fail")
tivra_cli_case(extract_no_extractor 3 ARGS extract ${TIVRA_TEST_MEDIA}/clip.mkv --track 4#S_TEXT/UTF8#hun
  --out-dir ${_mkv_out}/failing ERR "mkvextract was not found")
set_tests_properties(cli/extract_fails PROPERTIES ENVIRONMENT
  "LC_ALL=C.UTF-8;FAKE_MKVEXTRACT_MODE=fail;TIVRA_MKVEXTRACT=${CMAKE_CURRENT_SOURCE_DIR}/tools/fake_mkvextract.py")
set_tests_properties(cli/extract_no_extractor PROPERTIES ENVIRONMENT
  "LC_ALL=C.UTF-8;TIVRA_MKVEXTRACT=/no/such/mkvextract")
foreach(_t tracks_multi tracks_none tracks_not_matroska tracks_missing extract_track extract_by_number extract_load
           extract_kept extract_bad_track extract_no_track extract_no_folder extract_fails extract_no_extractor)
  set_tests_properties(cli/${_t} PROPERTIES FIXTURES_REQUIRED "player_media;mkv_media")
endforeach()
