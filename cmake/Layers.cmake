# The program's layers, each a library in a folder of src with a CMakeLists.txt of its own, that
# sees only the headers of the layers it may use:
#
#   numbers, raster            the extended type and the texts of numbers; the 24-bit picture
#   platform                   the object model (controls -> forms -> application) and Platform.h
#   view                       the drawing: projection, window mapping, pixel line, polyline
#   panel                      the control panel, its handlers, the sweep, the grid memory
#   inspector, lessons         the drawing step by step; the frames of angles, the GIF, the SVG
#   program                    the start-up sequence every entry runs
#   files, desktop             the picture files; what every desktop's picture commands share
#   platforms/<name>           one implementation of the platform each (cmake/Platforms.cmake),
#                              seeing only what is below; the only code that includes its toolkit
#   app, render, web           the entries: orthoplot (on the platform chosen), orthoplot-render,
#                              and the page's
#
# Includes are written from the source root ("numbers/Real48.h", "platform/Forms.h"). Each target
# gets an include root of its own, build/include/<target>, holding links to the public headers of
# the layers its folder names (orthoplot_layer): the .h files directly in src/<layer>. A layer's
# subfolders (numbers/internal, files/posix) are its own business. So an include that goes the
# wrong way finds no file and fails to compile; the layer check (tests/layers) reads the same
# rules, written to build/layers.txt, with the toolkits' headers that each platform declares
# (orthoplot_toolkit), and checks every source file against them, those that this build does not
# compile too.

# orthoplot_layer(SEES layer...): the folder of src that calls it is a layer that may use the
# headers of the named layers ("numbers", "platform", "platforms/qt", ...), itself among them.
# Recorded for the layer check even where this build makes nothing of the folder.
macro(orthoplot_layer)
  cmake_parse_arguments(orthoplot_layer_arg "" "" "SEES" ${ARGN})
  set(ORTHOPLOT_LAYER_SEES ${orthoplot_layer_arg_SEES})
  file(RELATIVE_PATH orthoplot_layer_folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  list(JOIN ORTHOPLOT_LAYER_SEES " " orthoplot_layer_seen)
  set_property(GLOBAL APPEND PROPERTY ORTHOPLOT_LAYER_RULES "layer ${orthoplot_layer_folder} sees ${orthoplot_layer_seen}")
  set_property(GLOBAL PROPERTY ORTHOPLOT_SEES_${orthoplot_layer_folder} ${ORTHOPLOT_LAYER_SEES})
endmacro()

# The layers whose headers a target that sees the given layers needs: those, and what their own
# headers include, the layers that they see in turn (but not their private subfolders).
function(orthoplot_headers_needed out)
  set(needed "")
  set(queue ${ARGN})
  while(queue)
    list(POP_FRONT queue layer)
    if(layer IN_LIST needed)
      continue()
    endif()
    list(APPEND needed ${layer})
    get_property(below GLOBAL PROPERTY ORTHOPLOT_SEES_${layer})
    foreach(other IN LISTS below)
      if(NOT other MATCHES "^${layer}/")
        list(APPEND queue ${other})
      endif()
    endforeach()
  endwhile()
  set(${out} ${needed} PARENT_SCOPE)
endfunction()

# orthoplot_sees(target [layer...]): the target's include root, with the headers of the named
# layers (by default those that its folder's orthoplot_layer names) and of what those headers need.
function(orthoplot_sees target)
  set(layers ${ARGN})
  if(NOT layers)
    set(layers ${ORTHOPLOT_LAYER_SEES})
  endif()
  orthoplot_headers_needed(layers ${layers})
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root})
  foreach(layer IN LISTS layers)
    file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${layer}/*.h)
    if(NOT headers)
      message(FATAL_ERROR "orthoplot_sees(${target}): src/${layer} has no headers")
    endif()
    file(MAKE_DIRECTORY ${root}/${layer})
    foreach(header IN LISTS headers)
      get_filename_component(name ${header} NAME)
      file(CREATE_LINK ${header} ${root}/${layer}/${name} SYMBOLIC)
    endforeach()
  endforeach()
  target_include_directories(${target} PRIVATE ${root})
endfunction()

# orthoplot_file_order(layer file...): within the layer, each file (a header with its source) may
# include only the files named before it, or none of them: an order of its own with no way back.
function(orthoplot_file_order layer)
  list(JOIN ARGN " " files)
  set_property(GLOBAL APPEND PROPERTY ORTHOPLOT_LAYER_RULES "order ${layer} ${files}")
endfunction()

# orthoplot_toolkit(name HEADERS regex [ALSO folder...]): the headers that a toolkit's include
# names (<...>) match, which only the folder that calls it (a platform's) and the folders ALSO
# names may include. The regex holds no space.
function(orthoplot_toolkit name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "HEADERS" "ALSO")
  if(NOT arg_HEADERS OR arg_HEADERS MATCHES "[ \t]")
    message(FATAL_ERROR "orthoplot_toolkit(${name}): HEADERS must be a regex without spaces")
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  list(JOIN arg_ALSO " " also)
  set_property(GLOBAL APPEND PROPERTY ORTHOPLOT_LAYER_RULES "toolkit ${name} ${arg_HEADERS} ${folder} ${also}")
endfunction()

# Writes the rules recorded so far to build/layers.txt, one a line.
function(orthoplot_write_layer_rules)
  get_property(rules GLOBAL PROPERTY ORTHOPLOT_LAYER_RULES)
  list(JOIN rules "\n" text)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/layers.txt CONTENT "${text}\n" @ONLY)
endfunction()
