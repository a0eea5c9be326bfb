# The monitor screen's user channel panels, calibration entry and user scale labels as real
# widgets over the monitor's core, with the screen's own handlers.
bc_test(screens_panels_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/panels/UserPanelsTest.cpp
  LIBS bc_test_support_screens bc_screens_monitor Qt6::Test)
