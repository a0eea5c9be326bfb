# The viewer program: Kestrane started in a fresh folder, and a whole run of it (disclaimer,
# load, output file, "Exit") through the entry its main() runs, on its real widgets.
bc_test(e2e_viewer_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/viewer/KestraneProgramTest.cpp
  LIBS bc_viewer Qt6::Test)
if(TARGET Kestrane)
  add_dependencies(e2e_viewer_test Kestrane)
endif()
