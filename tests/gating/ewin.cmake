# ECG window and Zilra setup on real widgets over the factory setup: both presentations, the
# modes, the recovery options, the threshold bars and the typed boxes with the commands they
# rebuild.
bc_test(gating_ewin_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ewin/EwinTest.cpp
  LIBS bc_gating bc_session_setup Qt6::Test)
