# The pulse-oximeter dialog on real widgets over the shared state: its two faces, the gate
# thresholds and switches with the slots they rebuild, the memory monitor's words and replies,
# and the A/D snap with its files.
bc_test(dialogs_pox_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/pox/FormPOXtestTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/pox/PoxMonitorTest.cpp
  LIBS bc_dialogs_pox bc_test_support_platform Qt6::Test)
