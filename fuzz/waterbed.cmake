# The water-bed link's receive path fed arbitrary bytes (assembly, byte line, decoder), and
# the configuration file's load from arbitrary contents.
bc_fuzz(fuzz_waterbed_receive
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/waterbed/BedReceiveFuzz.cpp
  LIBS bc_waterbed bc_test_support_platform bc_test_support_link
  SEEDS ${CMAKE_CURRENT_LIST_DIR}/waterbed/BedReceiveSeeds.cpp
  SEED_LIBS bc_bed_standin)
