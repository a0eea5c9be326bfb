bc_test(display_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SweepClockTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EcgWindowTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SweepColumnTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DisplayDriverTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FrameRingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NumericsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DerivedDisplaysTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PressureWindowsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RespirationWindowsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Co2PlethWindowsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UserBP3LimitsTest.cpp
  LIBS bc_test_support_display)
