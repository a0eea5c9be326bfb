# The launch screen's session folder: its default name, a typed name's check, the folder made
# at the live start with TempData emptied; and the PC timing check.
bc_test(screens_launch_flow_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/launch/LaunchFlowTest.cpp
  LIBS bc_screens_launch)
