# The temperature window: labels, trend points, rings, pictures and axis, through the driver.
bc_test(display_temperature_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TemperaturesTest.cpp
  LIBS bc_test_support_display)
