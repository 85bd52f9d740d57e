include(${CMAKE_CURRENT_SOURCE_DIR}/player/media_fixture.cmake)
target_link_libraries(${n} PRIVATE PkgConfig::MPV)
# The same program once more with the media-information library pointed at a file that is not
# there: the program must run on the player's values alone.
add_test(NAME ${layer}/${n}_without_library COMMAND ${n} withoutLibrary)
set_tests_properties(${layer}/${n}_without_library PROPERTIES FIXTURES_REQUIRED player_media TIMEOUT 600
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TIVRA_CONFIG_DIR=${CMAKE_BINARY_DIR}/test-config/${n};LC_ALL=C.UTF-8;TIVRA_MEDIAINFO_LIBRARY=${CMAKE_BINARY_DIR}/no-such-dir/libmediainfo.so.0")
