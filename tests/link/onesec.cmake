# The one-second tick: Timer1Sec on a manual clock, every step.
bc_test(link_onesec_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/onesec/OneSecTest.cpp
  LIBS bc_test_support_link)
