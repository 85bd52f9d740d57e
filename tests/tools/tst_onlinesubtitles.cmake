target_compile_definitions(tst_onlinesubtitles PRIVATE
  TIVRA_ONLINE_SERVER="${CMAKE_CURRENT_SOURCE_DIR}/tools/online_server.py")
