# The device dialogs as the monitor screen opens them, through the program object, offscreen:
# each shows its form, found by its objectName.
bc_test(program_openedforms_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/openedforms/OpenedFormsTest.cpp
  LIBS bc_program bc_test_support_link Qt6::Test)
