# The setup captured from the settings, and the configuration file over a scratch folder.
bc_test(session_config_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/setup/CaptureSetupTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/setup/ConfigStoreTest.cpp
  LIBS bc_session_setup bc_platform_widgets)
# The setup record's entries, kinds and factory values.
bc_test(session_setup_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/setup/SetupRecordTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/setup/FactoryTablesTest.cpp
  LIBS bc_session_setup bc_platform_widgets)
