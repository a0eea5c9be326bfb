# Leaving the monitor screen over a real program folder: the exit frame and its options, the
# configuration file they write, the session moved aside, and the stop signals.
bc_test(screens_exit_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/exit/ExitOptionsTest.cpp
  LIBS bc_test_support_screens bc_screens_monitor Qt6::Test)
