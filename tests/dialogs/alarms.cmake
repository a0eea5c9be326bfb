# The alarm limits dialog on real widgets over the link's decoder and alarms: its filling,
# Quick Set, Apply with its refusals, All Off and the silence with its strip.
bc_test(dialogs_alarms_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/alarms/FormAlarmsTest.cpp
  LIBS bc_dialogs_alarms bc_test_support_link Qt6::Test)
