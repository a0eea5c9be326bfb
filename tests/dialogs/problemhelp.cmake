# The problem help window on real widgets: the messages, their priority, the overrides and
# the button by the code on show.
bc_test(dialogs_problemhelp_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/problemhelp/FormFixitTest.cpp
  LIBS bc_dialogs_problemhelp Qt6::Test)
# The program object offscreen: a port that does not open shows the window.
bc_test(dialogs_problemhelp_program_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/problemhelp/ProblemHelpProgramTest.cpp
  LIBS bc_program Qt6::Test)
