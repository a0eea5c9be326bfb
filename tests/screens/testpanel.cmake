# The programmer's test panel on the monitor screen's real widgets: test mode from the date
# label, the readout through the decoder and the display driver, SnapPrint, a playback start.
bc_test(screens_testpanel_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/testpanel/TestPanelFrameTest.cpp
  LIBS bc_test_support_session bc_screens_monitor Qt6::Test)
