# The AutoTrack dialog on real widgets: its opening from the settings, its three handlers and
# the respiration gate commands they rebuild, its percentage boxes.
bc_test(gating_autotrack_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/autotrack/FormAutoTrackTest.cpp
  LIBS bc_gating bc_test_support_platform Qt6::Test)
