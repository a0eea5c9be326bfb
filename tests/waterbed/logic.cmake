# The water-bed logic without widgets: the servos, the system settings with the
# configuration file, and the operator's command producers (modes, Send buttons).
bc_test(waterbed_logic_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/logic/ServoTest.cpp ${CMAKE_CURRENT_LIST_DIR}/logic/SettingsTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/logic/CommandsTest.cpp
  LIBS bc_waterbed bc_test_support_link Qt6::Test)
