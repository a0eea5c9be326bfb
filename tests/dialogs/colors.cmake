# The colour dialog on real widgets: the mixer's bars, the palettes and the nine targets with
# the screen's colour appliers they run.
bc_test(dialogs_colors_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/colors/FormColorsTest.cpp
  LIBS bc_dialogs_colors bc_test_support_screens Qt6::Test)
