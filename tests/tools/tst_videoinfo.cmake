include(${CMAKE_CURRENT_SOURCE_DIR}/player/media_fixture.cmake)
