# Player tests that play media: the clip is made by ffmpeg and mkvmerge into the build folder once.
set(TIVRA_TEST_MEDIA ${CMAKE_BINARY_DIR}/test-media)
if(NOT TEST player/media)
  add_test(NAME player/media COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/player/make_media.sh ${TIVRA_TEST_MEDIA})
  set_tests_properties(player/media PROPERTIES FIXTURES_SETUP player_media TIMEOUT 300)
endif()
# Included from a test program's own .cmake: that program gets the folder and needs the fixture.
if(DEFINED n AND TARGET ${n})
  target_compile_definitions(${n} PRIVATE TIVRA_TEST_MEDIA="${TIVRA_TEST_MEDIA}")
  set_tests_properties(${layer}/${n} PROPERTIES FIXTURES_REQUIRED player_media)
endif()
