# The gate model: the sources' table, the boxes' entry rules and the packets they leave, the
# simple dialog's mask rule, and how a dialog window is loaded and unloaded.
bc_test(gating_model_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/model/GateModelTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/model/LazyFormTest.cpp
  LIBS bc_gating Qt6::Test)
