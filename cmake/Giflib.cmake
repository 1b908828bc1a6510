# giflib, which the tests decode the animations with and whose own encoder writes the bytes they
# are held to: Debian's installed library, or built here from a source tree (ORTHOPLOT_GIF_SOURCE)
# where none is installed for the target (Windows, 64-bit ARM). Either way the target is
# PkgConfig::GIF.
find_package(PkgConfig REQUIRED)
include(${CMAKE_CURRENT_LIST_DIR}/DebianSource.cmake)
orthoplot_debian_source(libgif-dev ORTHOPLOT_GIF_SOURCE)
if(ORTHOPLOT_GIF_SOURCE)
  # The library's files as its Makefile builds them, the encoder's and what it needs; it takes
  # the installed library's target name, so what links it stays the same.
  enable_language(C)
  add_library(gif STATIC
              ${ORTHOPLOT_GIF_SOURCE}/egif_lib.c ${ORTHOPLOT_GIF_SOURCE}/dgif_lib.c ${ORTHOPLOT_GIF_SOURCE}/gif_hash.c
              ${ORTHOPLOT_GIF_SOURCE}/gifalloc.c ${ORTHOPLOT_GIF_SOURCE}/gif_err.c
              ${ORTHOPLOT_GIF_SOURCE}/openbsd-reallocarray.c)
  set_target_properties(gif PROPERTIES C_STANDARD 99)
  target_compile_options(gif PRIVATE -w)
  target_include_directories(gif SYSTEM PUBLIC ${ORTHOPLOT_GIF_SOURCE})
  add_library(PkgConfig::GIF ALIAS gif)
else()
  # The installed library's archive where there is one, as the other builds link it.
  pkg_check_modules(GIF REQUIRED IMPORTED_TARGET libgif)
  find_library(ORTHOPLOT_GIF_ARCHIVE NAMES libgif.a HINTS ${GIF_LIBRARY_DIRS})
  if(ORTHOPLOT_GIF_ARCHIVE)
    add_library(gif_archive STATIC IMPORTED)
    set_target_properties(gif_archive PROPERTIES IMPORTED_LOCATION ${ORTHOPLOT_GIF_ARCHIVE}
                                                 INTERFACE_INCLUDE_DIRECTORIES "${GIF_INCLUDE_DIRS}")
    set_property(TARGET PkgConfig::GIF PROPERTY INTERFACE_LINK_LIBRARIES gif_archive)
    set_property(TARGET PkgConfig::GIF PROPERTY INTERFACE_LINK_DIRECTORIES "")
  endif()
endif()
