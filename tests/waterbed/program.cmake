# The program with the water-bed system installed, against the heater module's stand-in.
bc_test(waterbed_program_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/program/ProgramTest.cpp
  LIBS bc_program bc_bed_standin Qt6::Test)
