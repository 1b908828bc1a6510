# libspng, the PNG encoder of the picture files: Debian's installed library, or built here from a
# source tree (ORTHOPLOT_SPNG_SOURCE) where no static one is installed (the static builds for
# Windows and 64-bit ARM). Either way the target is PkgConfig::SPNG.
find_package(PkgConfig REQUIRED)
# Debian ships no static libspng: its source, of the installed version.
include(${CMAKE_CURRENT_LIST_DIR}/DebianSource.cmake)
orthoplot_debian_source(libspng-dev ORTHOPLOT_SPNG_SOURCE)
if(ORTHOPLOT_SPNG_SOURCE)
  # Built as Debian builds it: plain C without its SIMD paths (SPNG_DISABLE_OPT), over zlib. It
  # takes the installed library's target name, so what links it stays the same.
  enable_language(C)
  find_package(ZLIB REQUIRED)
  add_library(spng STATIC ${ORTHOPLOT_SPNG_SOURCE}/spng/spng.c)
  set_target_properties(spng PROPERTIES C_STANDARD 99)
  target_compile_definitions(spng PUBLIC SPNG_STATIC PRIVATE SPNG_DISABLE_OPT)
  target_compile_options(spng PRIVATE -w)
  target_include_directories(spng SYSTEM PUBLIC ${ORTHOPLOT_SPNG_SOURCE}/spng)
  target_link_libraries(spng PUBLIC ZLIB::ZLIB m)
  add_library(PkgConfig::SPNG ALIAS spng)
else()
  pkg_check_modules(SPNG REQUIRED IMPORTED_TARGET spng)
endif()
