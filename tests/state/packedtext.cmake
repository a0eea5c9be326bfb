bc_test(state_packed_text_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PackedTextTest.cpp
  LIBS bc_state)
