# Writes the page's service worker from its template, with the page's files to keep and a cache
# named after their contents, so that every build that changes one of them names another cache;
# PageFiles.cmake includes it with these set, and it also runs on its own:
#   cmake -DPAGE_DIR=<the page's folder> -DTEMPLATE=ServiceWorker.js -DFILES="index.html;..."
#         -DOUTPUT=orthoplot-sw.js -P ServiceWorker.cmake
# The name is "orthoplot-" and the first 16 hexadecimal digits of the SHA-256 of a list that has,
# for the template and then for each file, its SHA-256 and its name. index.html is kept as the
# folder's own address ("./"), which the server answers with it.
foreach(variable PAGE_DIR TEMPLATE FILES OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "ServiceWorker.cmake: ${variable} is not given")
  endif()
endforeach()

file(SHA256 ${TEMPLATE} digest)
set(listing "${digest}  template\n")
set(entries "")
foreach(name IN LISTS FILES)
  if(NOT EXISTS ${PAGE_DIR}/${name})
    message(FATAL_ERROR "ServiceWorker.cmake: ${PAGE_DIR}/${name} is missing")
  endif()
  file(SHA256 ${PAGE_DIR}/${name} digest)
  string(APPEND listing "${digest}  ${name}\n")
  if(name STREQUAL "index.html")
    list(APPEND entries "'./'")
  else()
    list(APPEND entries "'${name}'")
  endif()
endforeach()
string(SHA256 digest "${listing}")
string(SUBSTRING ${digest} 0 16 digest)
set(PAGE_CACHE "orthoplot-${digest}")
list(JOIN entries ", " PAGE_FILES)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
