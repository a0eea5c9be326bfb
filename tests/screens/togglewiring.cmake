# The monitor screen's temperature selectors, unit labels, sounders, gain Auto/Hold, IBP
# channel buttons and the date label, pressed and clicked on the real screen.
bc_test(screens_toggle_wiring_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/toggles/ToggleWiringTest.cpp
  LIBS bc_test_support_screens bc_screens_monitor Qt6::Test)
