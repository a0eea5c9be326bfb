# Warnings are errors in project code; Qt and the test libraries come in as system headers.
function(bc_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
                                           -Wno-unused-parameter)
endfunction()

# One static library per src/ folder: bc_library(name SOURCES ... LIBS ...)
function(bc_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${A_LIBS})
  bc_warnings(${name})
endfunction()
