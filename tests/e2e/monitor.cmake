# The monitor program object against the module stand-in program, as a new user meets it.
bc_test(e2e_monitor_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/monitor/MonitorProgramTest.cpp
  LIBS bc_test_support_program)
if(TARGET ModuleStandin)
  add_dependencies(e2e_monitor_test ModuleStandin)
endif()
