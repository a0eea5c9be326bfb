# The monitor's core composed over fakes, and snapshot playback on it: pace, end, loop, clock
# and temperature history.
bc_test(session_core_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/core/MonitorCoreTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/core/SnapshotPlaybackTest.cpp
  LIBS bc_test_support_session)
