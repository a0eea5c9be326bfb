# The scale, sweep-speed and gate-source labels of a real monitor screen reaching their
# handlers, and the gate enable frames.
bc_test(screens_scalewiring_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/scalewiring/ScaleWiringTest.cpp
  LIBS bc_test_support_screens bc_screens_monitor Qt6::Test)
