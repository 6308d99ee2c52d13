# Folders are build targets, and their dependencies run one way. Each folder's
# target includes its headers as "FOLDER/name.h" through an include root of
# its own in the build tree, which holds that folder alone; the targets that
# link it see the folder through that root too, and no other target does.
# A source root on the include path would let any file include any header, so
# the libraries get none: an include against the direction does not build.

# tarvela_folder_root(TARGET FOLDER): FOLDER (relative to the source root)
# seen as "FOLDER/..." by TARGET and whatever links TARGET.
function(tarvela_folder_root target folder)
  set(root ${CMAKE_BINARY_DIR}/include_roots/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
