# The program object offscreen: the monitor screen's dialog buttons show their dialogs.
bc_test(program_openers_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/openers/DialogOpenersTest.cpp
  LIBS bc_program Qt6::Test)
