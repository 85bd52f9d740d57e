# The comparison runs the tivra-cli of the same build.
target_link_libraries(tst_checkscli PRIVATE tivra_formats)
add_dependencies(tst_checkscli tivra-cli)
