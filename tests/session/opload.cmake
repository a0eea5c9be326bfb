# The gage factor loader on real widgets over the shared state: its load, the factor boxes and
# the sensors' channel choices with the gage factor commands they rebuild.
bc_test(session_opload_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/opload/OpLoadTest.cpp
  LIBS bc_session Qt6::Test)
