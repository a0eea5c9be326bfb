# Every library has an include root of its own in the build tree, holding one link to the
# folder it exposes, so a target sees only the folders of what it links (no shared src/ root):
# bc_expose(target PUBLIC|INTERFACE|PRIVATE folder [AS path] [WITHOUT_SUBFOLDERS]) links
# <root>/<path> to the source folder <folder>; <path> defaults to <folder> without its leading
# "src/". WITHOUT_SUBFOLDERS makes <path> a folder of links to the folder's own headers, for
# a folder whose subfolders are libraries of their own that must stay out of sight.
function(bc_expose target scope folder)
  cmake_parse_arguments(A "WITHOUT_SUBFOLDERS" "AS" "" ${ARGN})
  if(NOT A_AS)
    string(REGEX REPLACE "^src/" "" A_AS ${folder})
  endif()
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  set(path ${root}/${A_AS})
  if(IS_SYMLINK ${path})
    file(REMOVE ${path})
  elseif(EXISTS ${path})
    file(REMOVE_RECURSE ${path})
  endif()
  if(A_WITHOUT_SUBFOLDERS)
    file(MAKE_DIRECTORY ${path})
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    foreach(h IN LISTS headers)
      get_filename_component(name ${h} NAME)
      file(CREATE_LINK ${h} ${path}/${name} SYMBOLIC)
    endforeach()
  else()
    get_filename_component(parent ${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${path} SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# The folder of the current CMakeLists.txt, relative to the source tree.
function(bc_current_folder out)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(${out} ${folder} PARENT_SCOPE)
endfunction()
