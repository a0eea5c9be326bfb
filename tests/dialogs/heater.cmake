# The heater setpoint dialog on real widgets over the link's command tables and tick: the
# setpoint entry, modes, maximum heat, the controlling source, the views and the water bed.
bc_test(dialogs_heater_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/heater/FormHeaterTest.cpp
  LIBS bc_dialogs_heater bc_test_support_link Qt6::Test)
