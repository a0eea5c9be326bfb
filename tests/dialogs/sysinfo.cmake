# The system information dialog on real labels over the slow-data table and the decoder's
# flags: its load, Update item by item, the failure and charger states, the two layouts and
# its lifecycle with the 30-second timer.
bc_test(dialogs_sysinfo_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/sysinfo/FormSysInfoTest.cpp
  LIBS bc_dialogs_sysinfo bc_test_support_link Qt6::Test)
