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

# AsyncifyOnly.txt names every function that can be on the stack while the program waits: the
# entry, the event loop and its dispatch, the handlers that process events (a sweep) or show an
# error, and the calls between them. Nothing else is instrumented, so the drawing runs at full
# speed; a function missing there breaks waiting through it, which the page's tests show. The link
# warns about the names that the optimiser has inlined into their callers; they stay listed for
# builds that keep them.
set(PLATFORM_WEB_ASYNCIFY_ONLY ${CMAKE_CURRENT_LIST_DIR}/AsyncifyOnly.txt)
target_link_options(platform_web INTERFACE
  ${PLATFORM_WEB_SCRIPT_OPTIONS}
  -sASYNCIFY
  "-sASYNCIFY_IMPORTS=['orthoplot_wait_input','orthoplot_yield','orthoplot_show_error']"
  "-sASYNCIFY_ONLY=@${PLATFORM_WEB_ASYNCIFY_ONLY}"
  # Every nested sweep keeps its frames while the stack is put aside.
  -sASYNCIFY_STACK_SIZE=1048576
  -sENVIRONMENT=web
  -sFILESYSTEM=0
  -sEXIT_RUNTIME=0
  -sDISABLE_EXCEPTION_CATCHING=0
  -msimd128)
set_property(TARGET platform_web APPEND PROPERTY INTERFACE_LINK_DEPENDS ${PLATFORM_WEB_SCRIPTS} ${PLATFORM_WEB_ASYNCIFY_ONLY})
# The page around the program: the document and its style sheet.
set(PLATFORM_WEB_PAGE_FILES ${CMAKE_CURRENT_LIST_DIR}/index.html ${CMAKE_CURRENT_LIST_DIR}/Page.css)
