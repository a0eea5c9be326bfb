# The monitor screen's layout from the launch screen's trace selection, as plain data.
bc_test(screens_layout_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/layout/ScreenLayoutTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/layout/TraceSelectionTest.cpp
  LIBS bc_screens_launch)
