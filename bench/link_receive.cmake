# Receive path throughput: packet assembly and decoding, in packets a second.
bc_bench(bench_link_receive
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/link_receive/ReceiveBench.cpp
  LIBS bc_test_support_session)
