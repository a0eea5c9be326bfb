# The receive loop on the real event loop, reading the module stand-in on a pseudo-terminal;
# and the monitor program itself against the stand-in program.
bc_test(e2e_receive_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/receive/ReceiveStandinTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/receive/BellcourtProgramTest.cpp
  LIBS bc_test_support_link bc_module_standin)
if(TARGET Bellcourt AND TARGET ModuleStandin)
  add_dependencies(e2e_receive_test Bellcourt ModuleStandin)
endif()
