add_executable(recovery_child ${CMAKE_CURRENT_SOURCE_DIR}/shell/helpers/recovery_child.cpp)
target_link_libraries(recovery_child PRIVATE tivra_shell)
set_target_properties(recovery_child PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
add_dependencies(tst_autosave recovery_child)
