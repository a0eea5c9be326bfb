# The receive path fed arbitrary bytes: assembler and decoder under every decoder setting.
bc_fuzz(fuzz_link_receive
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/link/ReceiveFuzz.cpp
  LIBS bc_test_support_session
  SEEDS ${CMAKE_CURRENT_LIST_DIR}/link/ReceiveSeeds.cpp
  SEED_LIBS bc_module_standin)
