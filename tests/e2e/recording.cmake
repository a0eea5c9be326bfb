# What a live recording writes, loaded by the trend viewer's loader.
bc_test(e2e_recording_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/recording/ViewerLoadTest.cpp
  LIBS bc_test_support_session bc_viewer)
