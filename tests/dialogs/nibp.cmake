# The NIBP dialog on real widgets over the shared state: its fill, the readings' texts, the
# temperature channel table and the check boxes with the 0xF6 slot they rebuild.
bc_test(dialogs_nibp_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/nibp/FormSetNIBPTest.cpp
  LIBS bc_dialogs_nibp Qt6::Test)
