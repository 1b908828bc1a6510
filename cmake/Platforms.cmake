# The platforms that `orthoplot` can be built for, each a folder of src/platforms with the same files
# (src/platform/Platform.h, docs/architecture.md). Adding a platform is its folder and one line
# here.
#
#   orthoplot_platform(NAME [DEFAULT_WHEN condition...] [NO_PROGRAM])
#
# DEFAULT_WHEN: the condition (as if() takes it) under which the platform is the default, for the
# target system; at most one platform's holds. NO_PROGRAM: the platform makes no `orthoplot`, only
# what needs no window (orthoplot-render and the core's tests).
set(ORTHOPLOT_PLATFORMS "")
set(ORTHOPLOT_PROGRAM_PLATFORMS "")
set(orthoplot_default_platform "")
macro(orthoplot_platform name)
  cmake_parse_arguments(orthoplot_platform_arg "NO_PROGRAM" "" "DEFAULT_WHEN" ${ARGN})
  list(APPEND ORTHOPLOT_PLATFORMS ${name})
  if(NOT orthoplot_platform_arg_NO_PROGRAM)
    list(APPEND ORTHOPLOT_PROGRAM_PLATFORMS ${name})
  endif()
  if(orthoplot_platform_arg_DEFAULT_WHEN)
    if(${orthoplot_platform_arg_DEFAULT_WHEN})
      set(orthoplot_default_platform ${name})
    endif()
  endif()
endmacro()

orthoplot_platform(headless NO_PROGRAM)
orthoplot_platform(qt DEFAULT_WHEN NOT WIN32 AND NOT EMSCRIPTEN)
orthoplot_platform(win32 DEFAULT_WHEN WIN32)
orthoplot_platform(web DEFAULT_WHEN EMSCRIPTEN)

# The choice: the folder of src/platforms whose platform `orthoplot` is built with.
list(JOIN ORTHOPLOT_PLATFORMS ", " orthoplot_platform_names)
set(ORTHOPLOT_PLATFORM ${orthoplot_default_platform} CACHE STRING "The platform of orthoplot: ${orthoplot_platform_names}")
set_property(CACHE ORTHOPLOT_PLATFORM PROPERTY STRINGS ${ORTHOPLOT_PLATFORMS})
if(NOT ORTHOPLOT_PLATFORM IN_LIST ORTHOPLOT_PLATFORMS)
  message(FATAL_ERROR "ORTHOPLOT_PLATFORM must be one of ${orthoplot_platform_names}, not '${ORTHOPLOT_PLATFORM}'")
endif()
