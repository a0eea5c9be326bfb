# The monitor screen's start without widgets: the live start with the port refused and
# opened, the playback start, the captions and the temperature choice.
bc_test(screens_start_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/start/MonitorStartTest.cpp
  LIBS bc_test_support_screens bc_test_support_display bc_screens_monitor)
