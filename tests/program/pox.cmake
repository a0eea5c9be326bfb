# The pulse-oximeter dialog in the program: ShowIt opens the face of the test mode.
bc_test(program_pox_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/pox/PoxProgramTest.cpp
  LIBS bc_program bc_test_support_link Qt6::Test)
