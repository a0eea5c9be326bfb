# Readers of outside bytes in the session: the configuration file.
bc_fuzz(fuzz_session_config SOURCES ${CMAKE_CURRENT_LIST_DIR}/session/ConfigFuzz.cpp
  LIBS bc_session_setup bc_platform_widgets bc_test_support_platform
  SEEDS ${CMAKE_CURRENT_LIST_DIR}/session/ConfigSeeds.cpp SEED_LIBS bc_session_setup bc_platform_widgets
        bc_test_support_platform)
# The snapshot reader fed arbitrary bytes, seeded with snapshots the writer wrote.
bc_fuzz(fuzz_session_snapshot
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/session/SnapshotFuzz.cpp
  LIBS bc_session_recording
  SEEDS ${CMAKE_CURRENT_LIST_DIR}/session/SnapshotSeeds.cpp
  SEED_LIBS bc_test_support_session)
# A snapshot's settings block applied as the launch screen applies it and played back to the
# end of the run, seeded with the settings the snapshot writer stores.
bc_fuzz(fuzz_session_playback
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/session/PlaybackFuzz.cpp
  LIBS bc_screens_launch bc_test_support_session
  SEEDS ${CMAKE_CURRENT_LIST_DIR}/session/PlaybackSeeds.cpp
  SEED_LIBS bc_test_support_session)
