# A build for another processor or system draws its pictures beside the host's builds and compares
# them: its tests take the host's orthoplot-render and test programs from ORTHOPLOT_HOST_BUILD
# (made by the `host` workflow), and the ARM build also the software extended type's
# orthoplot-render from ORTHOPLOT_SOFT_BUILD (the `soft-render` workflow). A build that needs one
# that is not there stops here and says which command makes it.
function(orthoplot_require_host_build variable workflow)
  set(folder "${${variable}}")
  if(NOT folder)
    return()
  endif()
  set(missing "")
  foreach(program IN LISTS ARGN)
    if(NOT EXISTS "${folder}/${program}" AND NOT EXISTS "${folder}/${program}.exe")
      list(APPEND missing ${program})
    endif()
  endforeach()
  if(missing)
    list(JOIN missing ", " missing)
    message(FATAL_ERROR "This build compares its pictures with the build in ${folder}, which lacks ${missing}. "
                        "Make that build first, from ${PROJECT_SOURCE_DIR}:\n"
                        "  cmake --workflow --preset ${workflow}\n"
                        "(./build.sh runs it before the builds that need it), or configure with -D${variable}= "
                        "to leave those comparisons out.")
  endif()
endfunction()

orthoplot_require_host_build(ORTHOPLOT_HOST_BUILD host orthoplot-render tests/renders_agree tests/page_panels
                             tests/e2e/wine_e2e_tests)
orthoplot_require_host_build(ORTHOPLOT_SOFT_BUILD soft-render orthoplot-render)

# The host's programs that the other builds' tests and benches compare with or are driven by.
if(ORTHOPLOT_HOST_BUILD)
  set(ORTHOPLOT_HOST_RENDER ${ORTHOPLOT_HOST_BUILD}/orthoplot-render)
  set(ORTHOPLOT_HOST_RENDERS_AGREE ${ORTHOPLOT_HOST_BUILD}/tests/renders_agree)
  set(ORTHOPLOT_HOST_WINE_E2E ${ORTHOPLOT_HOST_BUILD}/tests/e2e/wine_e2e_tests)
endif()
