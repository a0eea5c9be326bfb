bc_test(link_commands_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ModuleCommandsTest.cpp
  LIBS bc_link)
