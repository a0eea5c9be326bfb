bc_bench(bench_transmit
  SOURCES transmit/TransmitBench.cpp
  LIBS bc_test_support_link)
