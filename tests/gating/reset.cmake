# The reset to the closest simple setup on the settings: the masks, flags and times it leaves
# and the command slots it rebuilds.
bc_test(gating_reset_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ResetTest.cpp
  LIBS bc_gating bc_test_support_platform Qt6::Test)
