# The comparison runs the tivra-cli of the same build.
add_dependencies(tst_checkscli tivra-cli)
