bc_test(link_status_tests
  SOURCES status/StatusMessagesTest.cpp
  LIBS bc_test_support_link)
