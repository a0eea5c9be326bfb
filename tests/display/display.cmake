bc_test(display_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SweepClockTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EcgWindowTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SweepColumnTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DisplayDriverTest.cpp
  LIBS bc_display)
