# Trend segments and events files as a live recording writes them, read back byte for byte,
# by the shared readers after an abandoned run, and by the viewer's loader.
bc_test(session_recording_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/recording/TrendRecorderTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/recording/EventsTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/recording/CrashTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/recording/ViewerLoadTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/recording/PipelineTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/recording/HandBytesTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/recording/MonitorCoreTest.cpp
  LIBS bc_session bc_viewer)
