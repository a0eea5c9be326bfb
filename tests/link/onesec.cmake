# The one-second tick: Timer1Sec on a manual clock, every step, and the replay's tick.
bc_test(link_onesec_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/onesec/OneSecTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/onesec/ReplayTickTest.cpp
  LIBS bc_link bc_display)
