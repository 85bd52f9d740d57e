include(${CMAKE_CURRENT_SOURCE_DIR}/tools/mkv_fixture.cmake)
