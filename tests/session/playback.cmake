# Snapshot playback on the monitor's core: pace, end, loop, clock and temperature history.
bc_test(session_playback_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/playback/SnapshotPlaybackTest.cpp
  LIBS bc_test_support_session)
