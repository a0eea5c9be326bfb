# Alarm limits through the decoder, their messages, the alarm sound and its silence.
bc_test(link_alarms_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/alarms/AlarmsTest.cpp
  LIBS bc_test_support_link)
