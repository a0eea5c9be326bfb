# The receive side of the module link: packet assembly, the decoder's tables, the receive
# loop with its port and timers.
bc_test(link_receive_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/receive/PacketAssemblerTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/receive/SlowTableTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/receive/DecoderTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/receive/ReceiveLoopTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/receive/LinkCoreTest.cpp
  LIBS bc_test_support_link)
