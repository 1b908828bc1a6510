# Puts one release of the page together in its folder: the program's script and module and the
# style sheet under names made from their contents, index.html written from its template naming
# them, and the service worker that keeps exactly these files with those that keep their names
# (the manifest and the icons, already in the folder):
#   cmake -DPAGE_DIR=<the page's folder> -DSCRIPT=orthoplot.js -DMODULE=orthoplot.wasm -DSTYLE=Page.css
#         -DINDEX=index.html -DWORKER=ServiceWorker.js -DKEPT="orthoplot.webmanifest;..." -P PageFiles.cmake
# A file's name is orthoplot.<the first 16 hexadecimal digits of its SHA-256>.<js, wasm or css>. A
# file of the same contents keeps its name, a changed one gets another, so that a browser never
# takes one release's file for another's. The folder keeps no other script, module or style sheet
# of the program: those of earlier builds, named so or not, are removed.
cmake_minimum_required(VERSION 3.24)
foreach(variable PAGE_DIR SCRIPT MODULE STYLE INDEX WORKER KEPT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "PageFiles.cmake: ${variable} is not given")
  endif()
endforeach()

set(named "")
foreach(kind SCRIPT MODULE STYLE)
  set(source ${${kind}})
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "PageFiles.cmake: ${source} is missing")
  endif()
  get_filename_component(extension ${source} LAST_EXT)
  file(SHA256 ${source} digest)
  string(SUBSTRING ${digest} 0 16 digest)
  set(PAGE_${kind} orthoplot.${digest}${extension})
  get_filename_component(source ${source} ABSOLUTE)
  if(NOT source STREQUAL "${PAGE_DIR}/${PAGE_${kind}}")
    file(COPY_FILE ${source} ${PAGE_DIR}/${PAGE_${kind}} ONLY_IF_DIFFERENT)
  endif()
  list(APPEND named ${PAGE_${kind}})
endforeach()

file(GLOB earlier RELATIVE ${PAGE_DIR} ${PAGE_DIR}/orthoplot.*)
foreach(name IN LISTS earlier)
  if(name MATCHES "^orthoplot(\\.[0-9a-f]+)?\\.(js|wasm|css)$" AND NOT name IN_LIST named)
    file(REMOVE ${PAGE_DIR}/${name})
  endif()
endforeach()

configure_file(${INDEX} ${PAGE_DIR}/index.html @ONLY)

# The service worker keeps index.html first, then the named files and those that keep their names.
set(TEMPLATE ${WORKER})
set(FILES index.html ${named} ${KEPT})
set(OUTPUT ${PAGE_DIR}/orthoplot-sw.js)
include(${CMAKE_CURRENT_LIST_DIR}/ServiceWorker.cmake)
