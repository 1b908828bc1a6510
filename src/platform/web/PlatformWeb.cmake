# The web platform: forms and controls as page elements, the view's picture on a canvas, the event
# loop waiting while the browser runs. Emscripten's Asyncify lets the one call stack wait: for
# input in the event loop, for the browser's turn where pending events are processed, and for the
# error box. Only the functions on the way from an event handler to those waits are instrumented.
file(GLOB PLATFORM_WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp ${CMAKE_CURRENT_LIST_DIR}/*.h)
add_library(platform_web OBJECT ${PLATFORM_WEB_SOURCES})
orthoplot_layer(platform_web SEES platform platform/web)
target_link_libraries(platform_web PUBLIC platform)
# Finding the changed pixels and converting them for the canvas use WebAssembly's 128-bit SIMD.
target_compile_options(platform_web PRIVATE -msimd128)
set(PLATFORM_WEB_BUILD_DIR ${CMAKE_CURRENT_BINARY_DIR}/platform_web)

# The page's script: a library for each of its parts (script/*.js), and the numbers that it shares
# with the program (ControlKind, PageEvent), written from the program's enumerations.
file(GLOB PLATFORM_WEB_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/script/*.js)
set(PLATFORM_WEB_CONSTANTS ${PLATFORM_WEB_BUILD_DIR}/PageConstants.js)
add_custom_command(OUTPUT ${PLATFORM_WEB_CONSTANTS}
  COMMAND ${CMAKE_COMMAND} -DOUTPUT=${PLATFORM_WEB_CONSTANTS} -DSOURCE_ROOT=${PROJECT_SOURCE_DIR}/src
          -P ${CMAKE_CURRENT_LIST_DIR}/PageConstants.cmake
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/PageConstants.cmake ${PROJECT_SOURCE_DIR}/src/platform/Controls.h
          ${CMAKE_CURRENT_LIST_DIR}/WebPlatform.h
  COMMENT "Writing the page's constants from the program's enumerations"
  VERBATIM)
target_sources(platform_web PRIVATE ${PLATFORM_WEB_CONSTANTS})
list(APPEND PLATFORM_WEB_SCRIPTS ${PLATFORM_WEB_CONSTANTS})
list(TRANSFORM PLATFORM_WEB_SCRIPTS PREPEND "SHELL:--js-library " OUTPUT_VARIABLE PLATFORM_WEB_SCRIPT_OPTIONS)

target_link_options(platform_web INTERFACE
  ${PLATFORM_WEB_SCRIPT_OPTIONS}
  -sASYNCIFY
  "-sASYNCIFY_IMPORTS=['orthoplot_wait_input','orthoplot_yield','orthoplot_show_error']"
  # Every nested sweep keeps its frames while the stack is put aside.
  -sASYNCIFY_STACK_SIZE=1048576
  -sENVIRONMENT=web
  -sFILESYSTEM=0
  -sEXIT_RUNTIME=0
  -sDISABLE_EXCEPTION_CATCHING=0
  -msimd128)
set_property(TARGET platform_web APPEND PROPERTY INTERFACE_LINK_DEPENDS ${PLATFORM_WEB_SCRIPTS})

# AsyncifyOnly.txt names every function that can be on the stack while the program waits, as the
# optimised link (Release, -O3) finds them: what was inlined is named by the function it went
# into. Nothing else is instrumented, so the drawing runs at full speed. The link reads a copy
# without the comments, and runs through CheckAsyncify.mjs (the program's CXX_LINKER_LAUNCHER),
# which fails it when the list names a function that is not there, leaves out one that can wait,
# or names one that cannot. Other build types inline otherwise: there Asyncify instruments every
# function that its own analysis finds on a way to a wait, indirect calls included, and the
# drawing runs slower.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  set(PLATFORM_WEB_ASYNCIFY_LIST ${CMAKE_CURRENT_LIST_DIR}/AsyncifyOnly.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PLATFORM_WEB_ASYNCIFY_LIST})
  file(STRINGS ${PLATFORM_WEB_ASYNCIFY_LIST} lines)
  list(FILTER lines EXCLUDE REGEX "^[ \t]*(#.*)?$")
  list(JOIN lines "\n" names)
  file(CONFIGURE OUTPUT ${PLATFORM_WEB_BUILD_DIR}/AsyncifyOnly.txt CONTENT "${names}\n" @ONLY)
  target_link_options(platform_web INTERFACE "-sASYNCIFY_ONLY=@${PLATFORM_WEB_BUILD_DIR}/AsyncifyOnly.txt")
  set_property(TARGET platform_web APPEND PROPERTY INTERFACE_LINK_DEPENDS ${PLATFORM_WEB_BUILD_DIR}/AsyncifyOnly.txt)
  find_program(NODE_JS_EXECUTABLE NAMES nodejs node REQUIRED)
  set(PLATFORM_WEB_LINKER_LAUNCHER ${NODE_JS_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/CheckAsyncify.mjs)
else()
  set(PLATFORM_WEB_LINKER_LAUNCHER "")
endif()

# The page around the program (its document, style sheet, manifest and service worker) is put
# together with the program's files by the page's entry (src/web/Page.cmake).
