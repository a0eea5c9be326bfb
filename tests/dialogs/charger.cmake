# The charger dialog on real widgets over the shared state: its two panels, the chemistry and
# parameter edits with the charger slots they rebuild, and the halt.
bc_test(dialogs_charger_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/charger/FormChargerTest.cpp
  LIBS bc_dialogs_charger Qt6::Test)
