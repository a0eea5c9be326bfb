# The presses on the monitor screen's scale, sweep-speed and gate-source labels, over a fake of
# the screen's own controls and real pictures and sweep clocks.
bc_test(display_scale_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/scale/ScaleHandlersTest.cpp
  LIBS bc_test_support_display)
