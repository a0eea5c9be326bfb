# The gage factor loader on real widgets over the shared state: its load, the factor boxes and
# the sensors' channel choices with the gage factor commands they rebuild.
bc_test(dialogs_opload_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/opload/OpLoadTest.cpp
  LIBS bc_dialogs_opload Qt6::Test)
