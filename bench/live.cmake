# The monitor's live CPU cost: its core on a pseudo-terminal against the in-process module
# stand-in, 10 s for each case (live stream, no port, silent line), in CPU seconds a second.
bc_bench(bench_live_cpu
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/live/LiveCpuBench.cpp
  LIBS bc_program bc_module_standin bc_test_support_link Qt6::Core)
