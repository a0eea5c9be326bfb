# The receive loop on the real event loop, reading the module stand-in on a pseudo-terminal.
bc_test(e2e_receive_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/receive/ReceiveStandinTest.cpp
  LIBS bc_test_support_link bc_module_standin)
