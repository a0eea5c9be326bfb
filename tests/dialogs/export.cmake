# The export and re-save window on real widgets: the block boxes, the item boxes, the text
# files it writes and the re-saved snapshot copies, over a scratch folder.
bc_test(dialogs_export_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/export/FormExportTest.cpp
  LIBS bc_dialogs_export bc_test_support_platform Qt6::Test)
