bc_test(session_setup_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SetupRecordTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FactoryTablesTest.cpp
  LIBS bc_session)
