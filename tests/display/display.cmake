bc_test(display_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SweepClockTest.cpp
  LIBS bc_display)
