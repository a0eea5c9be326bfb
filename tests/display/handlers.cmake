# The monitor screen's handlers: colour appliers, IBP channel and scale labels, the pulse-ox
# scale at load, temperature selection and the user resp limits, over a fake of the screen's
# own controls and real pictures.
bc_test(display_handlers_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/handlers/ColourAppliersTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/handlers/ScreenStepsTest.cpp
  LIBS bc_test_support_display)
