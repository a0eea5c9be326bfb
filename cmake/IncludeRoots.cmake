# Every library has an include root of its own in the build tree, holding one link to the
# folder it exposes, so a target sees only the folders of what it links (no shared src/ root):
# bc_expose(target PUBLIC|INTERFACE|PRIVATE folder [AS path]) links <root>/<path> to the
# source folder <folder>; <path> defaults to <folder> without its leading "src/".
function(bc_expose target scope folder)
  cmake_parse_arguments(A "" "AS" "" ${ARGN})
  if(NOT A_AS)
    string(REGEX REPLACE "^src/" "" A_AS ${folder})
  endif()
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${A_AS} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${A_AS} SYMBOLIC)
  target_include_directories(${target} ${scope} ${root})
endfunction()

# The folder of the current CMakeLists.txt, relative to the source tree.
function(bc_current_folder out)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(${out} ${folder} PARENT_SCOPE)
endfunction()
