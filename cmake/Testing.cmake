include(GoogleTest)

# bc_test(name SOURCES ... LIBS ...): one GoogleTest executable; widgets run offscreen.
# It sees its own tests folder as "tests/<folder>/..." and the headers of what it links.
function(bc_test name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gmock bc_test_main)
  bc_current_folder(folder)
  bc_expose(${name} PRIVATE ${folder})
  target_compile_definitions(${name} PRIVATE
    BC_SOURCE_DIR="${CMAKE_SOURCE_DIR}" BC_BINARY_DIR="${CMAKE_BINARY_DIR}")
  bc_warnings(${name})
  # Parameterised cases by index: a printed value can hold pointers, new at every run.
  gtest_discover_tests(${name}
    NO_PRETTY_VALUES
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;BC_BIN_DIR=${CMAKE_BINARY_DIR}/bin"
               TIMEOUT 300)
endfunction()

# bc_fuzz(name SOURCES ... LIBS ... SEEDS source SEED_LIBS ...): a libFuzzer target (only
# with BC_FUZZ). SEEDS is a program that writes the target's seed corpus with the project's
# own writers into the folder it is given; the build runs it into corpus-seed/<name>. Both
# see the fuzz folder as "fuzz/..." and the headers of what they link.
function(bc_fuzz name)
  cmake_parse_arguments(A "" "SEEDS" "SOURCES;LIBS;SEED_LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  bc_current_folder(folder)
  bc_expose(${name} PRIVATE ${folder})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  if(A_SEEDS)
    add_executable(${name}_seeds ${A_SEEDS})
    target_link_libraries(${name}_seeds PRIVATE ${A_SEED_LIBS})
    bc_expose(${name}_seeds PRIVATE ${folder})
    bc_warnings(${name}_seeds)
    set(dir ${CMAKE_BINARY_DIR}/corpus-seed/${name})
    set(stamp ${CMAKE_BINARY_DIR}/corpus-seed/${name}.stamp)
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -E rm -rf ${dir}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:${name}_seeds> ${dir}
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS ${name}_seeds
      COMMENT "Seed corpus of ${name}")
    add_custom_target(${name}_corpus ALL DEPENDS ${stamp})
  endif()
endfunction()
