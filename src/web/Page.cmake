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

# The page's tests in headless Chromium and its bench (tests/web), against the host's
# orthoplot-render and list of panels (ORTHOPLOT_HOST_BUILD). The browser's driver is installed
# from tests/web's lock file beforehand (npm ci).
if(ORTHOPLOT_HOST_BUILD)
  enable_testing()
  add_test(NAME page COMMAND node --test WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/tests/web)
  set_tests_properties(page PROPERTIES TIMEOUT 1800 ENVIRONMENT
    "ORTHOPLOT_PAGE_DIR=${ORTHOPLOT_PAGE_DIR};ORTHOPLOT_RENDER=${ORTHOPLOT_HOST_BUILD}/orthoplot-render;ORTHOPLOT_PAGE_PANELS=${ORTHOPLOT_HOST_BUILD}/tests/page_panels")
endif()
add_custom_target(web-bench COMMAND ${CMAKE_COMMAND} -E env ORTHOPLOT_PAGE_DIR=${ORTHOPLOT_PAGE_DIR} node bench.mjs
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/tests/web USES_TERMINAL VERBATIM)
add_dependencies(web-bench orthoplot-page)
