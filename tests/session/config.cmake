# The setup captured from the settings, and the configuration file over a scratch folder.
bc_test(session_config_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/config/CaptureSetupTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/config/ConfigStoreTest.cpp
  LIBS bc_session)
