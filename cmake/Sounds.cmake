# The program's sound files are generated at build time into the program folder (bin/).
set(BC_SOUND_FILES KOVerrBeep.wav KOVbeep.wav KOVrBeep.wav KOValarm.wav KOVelert.wav)
add_executable(bc_soundgen ${CMAKE_CURRENT_LIST_DIR}/SoundGen.cpp)
bc_warnings(bc_soundgen)
set_target_properties(bc_soundgen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
set(BC_SOUND_OUTPUTS "")
foreach(f IN LISTS BC_SOUND_FILES)
  list(APPEND BC_SOUND_OUTPUTS ${CMAKE_BINARY_DIR}/bin/${f})
endforeach()
add_custom_command(
  OUTPUT ${BC_SOUND_OUTPUTS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/bin
  COMMAND bc_soundgen ${CMAKE_BINARY_DIR}/bin
  DEPENDS bc_soundgen
  COMMENT "Generating the sound files")
add_custom_target(bc_sounds ALL DEPENDS ${BC_SOUND_OUTPUTS})
