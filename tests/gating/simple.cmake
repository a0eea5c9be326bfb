# The simple gating dialog on real widgets over the factory setup: its fill, the typed boxes
# and their packets, the "Gates" masks, the inverts, inversion timing, the signal buttons and
# the way to the advanced dialog.
bc_test(gating_simple_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/simple/FormSimpleGateSetupTest.cpp
  LIBS bc_gating bc_test_support_screens Qt6::Test)
