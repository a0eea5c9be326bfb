# Trend segments and events files as a live recording writes them, read back byte for byte,
# and by the shared readers after an abandoned run.
bc_test(session_recording_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/recording/TrendRecorderTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/recording/EventsTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/recording/CrashTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/recording/PipelineTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/recording/HandBytesTest.cpp
  LIBS bc_test_support_session)
