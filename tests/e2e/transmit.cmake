bc_test(e2e_transmit_tests
  SOURCES transmit/TransmitLinkTest.cpp
  LIBS bc_session_setup bc_module_standin bc_test_support_link)
