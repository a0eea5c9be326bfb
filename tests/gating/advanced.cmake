# The advanced gating dialog on real widgets: its fill, its boxes, row controls and options with
# the command slots they rebuild, its signal buttons, the return to the simple dialog and the
# reset to the closest simple setup, with recording fakes in the other dialogs' slots.
bc_test(gating_advanced_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/advanced/FormAdvancedGateSetupTest.cpp
  LIBS bc_gating bc_test_support_screens Qt6::Test)
