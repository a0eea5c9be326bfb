# The auto-events dialog on real widgets over a live recording's events: its opening, the
# check boxes and options, the start, end and current count boxes, and the events file the
# counted edges leave.
bc_test(gating_autoevents_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/autoevents/AutoEventsTest.cpp
  LIBS bc_gating bc_test_support_session Qt6::Test)
