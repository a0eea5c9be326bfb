# The water-bed link without widgets: the frame codec and the thermistor conversions, the
# port's stages on a failing device, byte assembly, the byte line, the reply decoder, the
# command queue and the link supervision on manual timers.
bc_test(waterbed_link_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/link/CodecTest.cpp ${CMAKE_CURRENT_LIST_DIR}/link/BedLinkTest.cpp
  LIBS bc_waterbed bc_test_support_link Qt6::Test)
# The same link inside the installed panel, against the heater module's stand-in.
bc_test(waterbed_link_standin_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/link/LinkStandinTest.cpp
  LIBS bc_program bc_bed_standin Qt6::Test)
