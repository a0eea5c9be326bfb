# The link's 10-ms tick: the receive passes, the link watch and the transmit cycle in one
# firing of TimerXmit, and its playback branch.
bc_test(link_tick_tests
  SOURCES tick/LinkTickTest.cpp
  LIBS bc_test_support_link)
