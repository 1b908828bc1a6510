# libspng, the PNG encoder of the picture files: Debian's installed library, or built here from a
# source tree (ORTHOPLOT_SPNG_SOURCE) where no static one is installed (the static builds for
# Windows and 64-bit ARM). Either way the target is PkgConfig::SPNG.
find_package(PkgConfig REQUIRED)
if(ORTHOPLOT_SPNG_SOURCE STREQUAL "debian")
  # Debian ships no static libspng: its source, of the installed version, from the machine's own
  # package sources, unpacked once for every build that needs it.
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/cmake/debian-source.sh libspng-dev ${PROJECT_SOURCE_DIR}/build-sources
                  OUTPUT_VARIABLE spng_tree OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE spng_status)
  if(NOT spng_status EQUAL 0)
    message(FATAL_ERROR "libspng's source could not be unpacked (see above)")
  endif()
  set(ORTHOPLOT_SPNG_SOURCE ${spng_tree})
endif()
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
