# The program's layers, each a library that sees only the headers it may use:
#
#   numbers -> platform (the interface) -> view -> panel -> the programs
#
# with the picture files beside the view (they know the bitmap alone), and one implementation of
# the platform per toolkit, chosen when a program is linked; a desktop's implementation saves the
# view's picture through the picture files (platform/qt and platform/win32 SEE files). Includes
# are written from the source root ("numbers/Real48.h", "platform/Forms.h"). Each target gets an include root of its own,
# build/include/<target>, holding links to the public headers of the layers it names: the .h files
# directly in src/<layer>. A layer's subfolders (a platform's own files, numbers/internal) are its
# own business. So an include that goes the wrong way finds no file and fails to compile.

# orthoplot_layer(target SEES layer...): the target's include root, with the headers of the named
# layers ("numbers", "platform", "platform/qt", ...).
function(orthoplot_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SEES")
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root})
  foreach(layer IN LISTS arg_SEES)
    file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${layer}/*.h)
    if(NOT headers)
      message(FATAL_ERROR "orthoplot_layer(${target}): src/${layer} has no headers")
    endif()
    file(MAKE_DIRECTORY ${root}/${layer})
    foreach(header IN LISTS headers)
      get_filename_component(name ${header} NAME)
      file(CREATE_LINK ${header} ${root}/${layer}/${name} SYMBOLIC)
    endforeach()
  endforeach()
  target_include_directories(${target} PRIVATE ${root})
endfunction()
