# Viewer: loading a full segment with its events, writing the whole range per second.
bc_bench(bc_viewer_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/viewer/ViewerBench.cpp LIBS bc_viewer)
