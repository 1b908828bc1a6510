# Writes the numbers that the program and the page's script share, read from the program's own
# enumerations, as a library of the page's script:
#   cmake -DOUTPUT=PageConstants.js -DSOURCE_ROOT=<src> -P PageConstants.cmake
# Each enumeration becomes an object of its enumerators by name (ControlKind.Button), numbered as
# C++ numbers them. An enumeration that cannot be read stops the build.

# The enumerators of `enum class NAME` in the header, as "Name: value" items.
function(read_enumeration header name result)
  file(READ ${header} text)
  string(REGEX REPLACE "//[^\n]*" "" text "${text}")
  if(NOT text MATCHES "enum class ${name}[ \t\n]*(:[^{]*)?{([^}]*)}")
    message(FATAL_ERROR "${header}: no enum class ${name}")
  endif()
  string(REGEX REPLACE "[ \t\n]" "" body "${CMAKE_MATCH_2}")
  string(REPLACE "," ";" enumerators "${body}")
  set(items "")
  set(next 0)
  foreach(enumerator IN LISTS enumerators)
    if(enumerator STREQUAL "")
      continue()
    endif()
    if(enumerator MATCHES "^([A-Za-z_][A-Za-z0-9_]*)=(-?[0-9]+)$")
      set(next ${CMAKE_MATCH_2})
    elseif(NOT enumerator MATCHES "^([A-Za-z_][A-Za-z0-9_]*)$")
      message(FATAL_ERROR "${header}: ${name}: cannot read the enumerator '${enumerator}'")
    endif()
    list(APPEND items "${CMAKE_MATCH_1}: ${next}")
    math(EXPR next "${next} + 1")
  endforeach()
  list(JOIN items ", " items)
  set(${result} "${items}" PARENT_SCOPE)
endfunction()

read_enumeration(${SOURCE_ROOT}/platform/Controls.h TControlKind control_kinds)
read_enumeration(${SOURCE_ROOT}/platforms/web/WebPlatform.h TPageEvent page_events)
read_enumeration(${SOURCE_ROOT}/platform/Controls.h TKey keys)

string(CONFIGURE [[
// Written by the build from the program's enumerations (platform/Controls.h, platforms/web/WebPlatform.h).

var LibraryPageConstants = {
  // TControlKind: the kinds of control, as the program numbers them.
  $ControlKind: {@control_kinds@},
  // TPageEvent: the kinds of the user's input, as the program numbers them.
  $PageEvent: {@page_events@},
  // TKey: the keys that a form hears before its controls.
  $PageKey: {@keys@},
};

mergeInto(LibraryManager.library, LibraryPageConstants);
]] script @ONLY)
file(WRITE ${OUTPUT} "${script}")
