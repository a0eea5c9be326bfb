# The ambient pressure dialog on real widgets over the shared state, with manual timers: the
# entry of the known pressure and the calibration it sends in 0xF1.
bc_test(dialogs_abspress_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/abspress/FormAbsPressTest.cpp
  LIBS bc_dialogs_abspress Qt6::Test)
