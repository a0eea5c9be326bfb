bc_bench(bc_platform_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PlatformBench.cpp
  LIBS bc_platform bc_platform_widgets)
