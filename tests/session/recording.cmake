# Trend segments and events files as a live recording writes them, read back byte for byte,
# by the shared readers after an abandoned run, and through writes refused as a full disk
# refuses them and a session folder removed under the run.
bc_test(session_recording_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/recording/TrendRecorderTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/recording/EventsTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/recording/CrashTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/recording/PipelineTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/recording/HandBytesTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/recording/WriteFaultTest.cpp
  LIBS bc_test_support_session)
