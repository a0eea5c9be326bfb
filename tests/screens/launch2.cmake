# The launch screen on real widgets over a monitor core on fakes: applying setups, the trace
# selection with its pixel budget, the typed boxes and channel controls, the configuration
# file's load and the flow to the monitor and playback starts.
bc_test(screens_launch2_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/launch2/LaunchEntriesTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/launch2/LaunchUnpackTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/launch2/LaunchSelectionTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/launch2/LaunchLoadTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/launch2/LaunchScreenFlowTest.cpp
  LIBS bc_test_support_screens Qt6::Test)
