# The program's installers: a start with a part left out is refused, naming the slot; the
# stand-ins of the dialogs not built yet say once per call what they drop.
bc_test(program_installers_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/installers/InstallersTest.cpp
  LIBS bc_program bc_test_support_screens bc_test_support_display Qt6::Test)
