# The packet replay of playback runs the one-second tick.
bc_test(display_replay_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ReplayTickTest.cpp
  LIBS bc_test_support_link bc_display)
