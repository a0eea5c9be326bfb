# The programmer's test panel on the monitor screen's real widgets: test mode from the date
# label, the readout through the decoder and the display driver, SnapPrint, a playback start.
bc_test(screens_testpanel_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/testpanel/TestPanelFrameTest.cpp
  LIBS bc_test_support_screens bc_screens_monitor Qt6::Test)
# The programmer's test panel apart from its widgets: the address and ID arithmetic, test
# mode with the pulse-oximeter face and the framing-error threshold, SnapPrint, the charger
# set-up button and the readout views.
bc_test(screens_testpanel_logic_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/testpanel/TestPanelTest.cpp
  LIBS bc_test_support_screens bc_screens_monitor)
