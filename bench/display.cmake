bc_bench(display_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/DisplayBench.cpp
  LIBS bc_test_support_display Qt6::Widgets)
