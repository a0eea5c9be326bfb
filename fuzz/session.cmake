# Readers of outside bytes in the session: the configuration file.
bc_fuzz(fuzz_session_config SOURCES ${CMAKE_CURRENT_LIST_DIR}/session/ConfigFuzz.cpp
  LIBS bc_session
  SEEDS ${CMAKE_CURRENT_LIST_DIR}/session/ConfigSeeds.cpp SEED_LIBS bc_session)
