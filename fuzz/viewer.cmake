# Readers of outside bytes in the viewer: trend segments, events files, setup files.
bc_fuzz(fuzz_viewer_segment SOURCES ${CMAKE_CURRENT_LIST_DIR}/viewer/SegmentFuzz.cpp LIBS bc_viewer
  SEEDS ${CMAKE_CURRENT_LIST_DIR}/viewer/SegmentSeeds.cpp SEED_LIBS bc_shared)
bc_fuzz(fuzz_viewer_events SOURCES ${CMAKE_CURRENT_LIST_DIR}/viewer/EventsFuzz.cpp LIBS bc_viewer
  SEEDS ${CMAKE_CURRENT_LIST_DIR}/viewer/EventsSeeds.cpp SEED_LIBS bc_shared)
bc_fuzz(fuzz_viewer_setup SOURCES ${CMAKE_CURRENT_LIST_DIR}/viewer/SetupFuzz.cpp LIBS bc_viewer
  SEEDS ${CMAKE_CURRENT_LIST_DIR}/viewer/SetupSeeds.cpp SEED_LIBS bc_viewer)
# The output writer over a loaded segment and an output definition, seeded with both as the
# project's writers leave them.
bc_fuzz(fuzz_viewer_output SOURCES ${CMAKE_CURRENT_LIST_DIR}/viewer/OutputFuzz.cpp LIBS bc_viewer
  SEEDS ${CMAKE_CURRENT_LIST_DIR}/viewer/OutputSeeds.cpp SEED_LIBS bc_viewer)
