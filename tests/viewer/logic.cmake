# The viewer's logic without its window: catalogue, loading, setups, output definition and
# the output writer with its golden files.
file(GLOB _logic_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/logic/*.cpp)
bc_test(bc_viewer_logic_tests SOURCES ${_logic_tests} LIBS bc_viewer)
