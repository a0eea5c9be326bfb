# The detection dialogs through the monitor program against the module stand-in program: the
# right clicks and the button that open them on a live screen.
bc_test(gating_detection_program_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/program/DetectionProgramTest.cpp
  LIBS bc_test_support_program)
if(TARGET ModuleStandin)
  add_dependencies(gating_detection_program_test ModuleStandin)
endif()
