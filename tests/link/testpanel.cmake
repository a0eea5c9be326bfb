# The programmer's test panel apart from its widgets: the address and ID arithmetic, test
# mode with the pulse-oximeter face and the framing-error threshold, SnapPrint, the charger
# set-up button and the readout views.
bc_test(link_testpanel_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/testpanel/TestPanelTest.cpp
  LIBS bc_test_support_link)
