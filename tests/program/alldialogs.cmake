# Every dialog through the program object, offscreen, as the operator opens it: opened, closed,
# opened again and opened beside the others, each text inside its control.
bc_test(program_alldialogs_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/alldialogs/AllDialogsTest.cpp
  LIBS bc_program bc_test_support_link bc_test_support_program Qt6::Test)
