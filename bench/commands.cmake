bc_bench(commands_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CommandsBench.cpp
  LIBS bc_link)
