# The page: a folder of static files that any web server can serve as they are: the document
# (index.html), its style sheet (orthoplot.css), the program (orthoplot.js, orthoplot.wasm), the web
# app manifest with its icons, and the service worker (orthoplot-sw.js) that keeps them all for use
# without the network, under a cache named after their contents.
set(ORTHOPLOT_PAGE_DIR ${CMAKE_BINARY_DIR} CACHE PATH "Where the page's files go")
add_executable(orthoplot-page ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
orthoplot_layer(orthoplot-page SEES numbers platform platform/web panel)
target_link_libraries(orthoplot-page PRIVATE panel platform_web)
set_target_properties(orthoplot-page PROPERTIES OUTPUT_NAME orthoplot SUFFIX .js
                                                RUNTIME_OUTPUT_DIRECTORY ${ORTHOPLOT_PAGE_DIR}
                                                CXX_LINKER_LAUNCHER "${PLATFORM_WEB_LINKER_LAUNCHER}")

set(page_web ${PROJECT_SOURCE_DIR}/src/platform/web)
set(page_icons orthoplot.svg orthoplot-192.png orthoplot-512.png orthoplot-maskable-192.png orthoplot-maskable-512.png)
set(page_copies index.html orthoplot.css orthoplot.webmanifest ${page_icons})
set(page_sources ${page_web}/index.html ${page_web}/Page.css ${page_web}/orthoplot.webmanifest)
list(TRANSFORM page_icons PREPEND ${PROJECT_SOURCE_DIR}/data/icons/ OUTPUT_VARIABLE page_icon_sources)
list(APPEND page_sources ${page_icon_sources})
set(page_copy_commands "")
foreach(source name IN ZIP_LISTS page_sources page_copies)
  list(APPEND page_copy_commands COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${ORTHOPLOT_PAGE_DIR}/${name})
endforeach()
set(page_kept ${page_copies} orthoplot.js orthoplot.wasm)
list(TRANSFORM page_copies PREPEND ${ORTHOPLOT_PAGE_DIR}/ OUTPUT_VARIABLE page_copied)
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/page-files.stamp
  BYPRODUCTS ${ORTHOPLOT_PAGE_DIR}/orthoplot-sw.js ${page_copied}
  ${page_copy_commands}
  COMMAND ${CMAKE_COMMAND} -DPAGE_DIR=${ORTHOPLOT_PAGE_DIR} -DTEMPLATE=${page_web}/ServiceWorker.js
          "-DFILES=${page_kept}" -DOUTPUT=${ORTHOPLOT_PAGE_DIR}/orthoplot-sw.js -P ${page_web}/ServiceWorker.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_CURRENT_BINARY_DIR}/page-files.stamp
  DEPENDS ${page_sources} ${page_web}/ServiceWorker.js ${page_web}/ServiceWorker.cmake
          $<TARGET_FILE:orthoplot-page> orthoplot-page
  COMMENT "Putting the page's files together, with the service worker that keeps them"
  VERBATIM)
add_custom_target(orthoplot-page-files ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/page-files.stamp)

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
add_dependencies(web-bench orthoplot-page-files)
