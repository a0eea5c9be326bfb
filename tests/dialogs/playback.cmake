# The program object offscreen in snapshot playback: the dialogs its buttons open.
bc_test(dialogs_playback_program_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/playback/PlaybackProgramTest.cpp
  LIBS bc_program bc_test_support_program Qt6::Test)
