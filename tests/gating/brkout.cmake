# The break-out box dialog on real widgets over the factory setup: its lists, the fill from
# the settings, and the break-out command slots each control rebuilds.
bc_test(gating_brkout_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/brkout/BrkOutTest.cpp
  LIBS bc_gating bc_session_setup Qt6::Test)
