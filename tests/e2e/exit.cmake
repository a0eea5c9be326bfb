# The monitor program object leaving live runs against the module stand-in program: through
# its exit options, and on a stop signal.
bc_test(e2e_exit_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/exit/ExitProgramTest.cpp
  LIBS bc_program Qt6::Test)
if(TARGET ModuleStandin)
  add_dependencies(e2e_exit_test ModuleStandin)
endif()
