# The viewer's window: order moves, scale setup, plots, cursor and marks, the disclaimer,
# and the main window run offscreen.
file(GLOB _window_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/window/*.cpp)
bc_test(bc_viewer_window_tests SOURCES ${_window_tests} LIBS bc_viewer Qt6::Test)
