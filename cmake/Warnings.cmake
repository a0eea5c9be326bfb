# Warnings are errors in project code; Qt and the test libraries come in as system headers.
function(bc_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
                                           -Wno-unused-parameter)
endfunction()

# One static library per src/ folder:
# bc_library(name SOURCES ... LIBS ... [WITHOUT_SUBFOLDERS]). It exposes its folder as
# "<folder>/..." (see bc_expose) and sees what it links.
function(bc_library name)
  cmake_parse_arguments(A "WITHOUT_SUBFOLDERS" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  bc_current_folder(folder)
  if(A_WITHOUT_SUBFOLDERS)
    bc_expose(${name} PUBLIC ${folder} WITHOUT_SUBFOLDERS)
  else()
    bc_expose(${name} PUBLIC ${folder})
  endif()
  target_link_libraries(${name} PUBLIC ${A_LIBS})
  bc_warnings(${name})
endfunction()

# A folder library whose sources are every .cpp in the folder (several people add files):
# bc_folder_library(name LIBS ...). A folder with no sources yet is an interface library.
function(bc_folder_library name)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    bc_library(${name} SOURCES ${sources} LIBS ${A_LIBS})
  else()
    add_library(${name} INTERFACE)
    bc_current_folder(folder)
    bc_expose(${name} INTERFACE ${folder})
    target_link_libraries(${name} INTERFACE ${A_LIBS})
  endif()
endfunction()

# A tests folder whose executables are declared in its *.cmake files, one per area.
macro(bc_include_areas)
  file(GLOB _areas CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cmake)
  foreach(_f IN LISTS _areas)
    include(${_f})
  endforeach()
endmacro()
