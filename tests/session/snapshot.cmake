# Snapshots written while packets arrive and read back, with the codec of their setup values.
bc_test(session_snapshot_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/snapshot/SnapshotWriterTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/snapshot/SnapshotReaderTest.cpp
  LIBS bc_test_support_session)
