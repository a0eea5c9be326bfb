# R-wave detection setup on real widgets over the factory setup: its opening, the options, the
# bar, the typed boxes and the commands 0x90, 0x91 and 0x92 they leave behind.
bc_test(gating_rdetect_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/rdetect/RdetectTest.cpp
  LIBS bc_gating bc_session_setup Qt6::Test)
