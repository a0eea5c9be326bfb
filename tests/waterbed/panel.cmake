# The water-bed panel offscreen against the heater module's stand-in on a pseudo-terminal:
# the start, the buttons and entries with the frames they send, the supervision, the
# shut-down's stop frame, the gestures, the configuration and trend files.
bc_test(waterbed_panel_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/panel/FormVRDTest.cpp
  LIBS bc_waterbed bc_bed_standin Qt6::Test)
