# The extraction tests use the player's clips (clip.mkv with a subtitle track, clip_av.mkv without
# one, not_a_video.avi) and a file of their own with three subtitle tracks; the fake extractor
# script drives failures, slow progress, pause and abort.
include(${CMAKE_CURRENT_SOURCE_DIR}/player/media_fixture.cmake)
if(NOT TEST tools/mkv_media)
  add_test(NAME tools/mkv_media COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/make_mkv_media.sh ${TIVRA_TEST_MEDIA})
  set_tests_properties(tools/mkv_media PROPERTIES FIXTURES_SETUP mkv_media TIMEOUT 120)
endif()
target_compile_definitions(${n} PRIVATE
  TIVRA_FAKE_MKVEXTRACT="${CMAKE_CURRENT_SOURCE_DIR}/tools/fake_mkvextract.py")
set_tests_properties(${layer}/${n} PROPERTIES FIXTURES_REQUIRED "player_media;mkv_media")
