bc_test(link_transmit_tests
  SOURCES transmit/TransmitTest.cpp
  LIBS bc_test_support_link)
