# The monitor screen as real widgets over the monitor's core: its controls, the layout, the
# load and the start of a live run or a playback.
bc_test(screens_screen_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/screen/Form3Test.cpp
  LIBS bc_test_support_screens bc_screens_monitor Qt6::Test)
