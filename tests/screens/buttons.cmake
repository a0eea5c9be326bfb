# The monitor screen's buttons, NIBP panel, address box and trace-window clicks, as real
# widgets over the monitor's core, with fake dialogs.
bc_test(screens_buttons_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/buttons/ButtonRowTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/buttons/GatingChoiceTest.cpp
  LIBS bc_test_support_screens bc_screens_monitor Qt6::Test)
