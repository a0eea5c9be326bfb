bc_test(link_commands_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ModuleCommandsTest.cpp ${CMAKE_CURRENT_LIST_DIR}/GatePeriodsTest.cpp
  LIBS bc_link)
