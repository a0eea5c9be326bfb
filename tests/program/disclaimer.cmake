# The disclaimer over a scratch program folder: record 8 read and written, the second copy.
bc_test(program_disclaimer_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/disclaimer/Form1Test.cpp
  LIBS bc_program bc_test_support_screens Qt6::Test)
