# The page: a folder of static files (index.html, orthoplot.css, orthoplot.js, orthoplot.wasm)
# that any web server can serve as they are.
set(ORTHOPLOT_PAGE_DIR ${CMAKE_BINARY_DIR} CACHE PATH "Where the page's files go")
add_executable(orthoplot-page ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
orthoplot_layer(orthoplot-page SEES numbers platform platform/web panel)
target_link_libraries(orthoplot-page PRIVATE panel platform_web)
set_target_properties(orthoplot-page PROPERTIES OUTPUT_NAME orthoplot SUFFIX .js
                                                RUNTIME_OUTPUT_DIRECTORY ${ORTHOPLOT_PAGE_DIR}
                                                CXX_LINKER_LAUNCHER "${PLATFORM_WEB_LINKER_LAUNCHER}")
add_custom_command(TARGET orthoplot-page POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/src/platform/web/index.html ${ORTHOPLOT_PAGE_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/src/platform/web/Page.css ${ORTHOPLOT_PAGE_DIR}/orthoplot.css
  VERBATIM)
