# The screen's toggles over the display core: the respiration gain Auto/Hold and its command
# slot, and the temperature unit with the trend redrawn when no frames flow.
bc_test(display_toggles_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/toggles/ScreenTogglesTest.cpp
  LIBS bc_test_support_display)
