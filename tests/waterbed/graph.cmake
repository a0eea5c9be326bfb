# The water-bed graph window offscreen: its column drawing into the picture's pixels, freeze,
# plot widths, grid, print.
bc_test(waterbed_graph_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/graph/GraphTest.cpp
  LIBS bc_waterbed Qt6::Test)
