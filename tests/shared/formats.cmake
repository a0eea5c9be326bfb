# Trend segment and events files: layout, incremental writers, readers of cut files.
file(GLOB _format_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/formats/*.cpp)
bc_test(bc_shared_format_tests SOURCES ${_format_tests} LIBS bc_shared)
