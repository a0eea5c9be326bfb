# The gating dialogs through the program: its installers, its slots and the monitor screen's
# "&Gating" button, on real widgets offscreen.
bc_test(gating_program_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/program/GatingProgramTest.cpp
  LIBS bc_program Qt6::Test)
