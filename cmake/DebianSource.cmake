# orthoplot_debian_source(PACKAGE VARIABLE): when VARIABLE is "debian", sets it to the folder of
# Debian's source of the installed PACKAGE (a -dev package), unpacked from the machine's own
# package sources by debian-source.sh into build-sources/, once for every build that needs it.
function(orthoplot_debian_source package variable)
  if(NOT ${variable} STREQUAL "debian")
    return()
  endif()
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/cmake/debian-source.sh ${package} ${PROJECT_SOURCE_DIR}/build-sources
                          ${variable}
                  OUTPUT_VARIABLE tree OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "The source of ${package} could not be unpacked (see above)")
  endif()
  set(${variable} ${tree} PARENT_SCOPE)
endfunction()
