# Windows: the win32 platform, orthoplot.exe, and what makes each program a Windows program: its
# entry and its resources (the icon, the version, and for orthoplot.exe the manifest that asks for
# common controls 6 and each monitor's own resolution). Included by CMakeLists.txt when the
# target is Windows (cmake/mingw-w64-x86_64.cmake).
enable_language(RC)

# The host's programs that the Windows build's tests and bench compare with or are driven by, in
# the host's build with its tests (ORTHOPLOT_HOST_BUILD; the `tests` preset's build/).
if(ORTHOPLOT_HOST_BUILD)
  set(ORTHOPLOT_HOST_RENDER ${ORTHOPLOT_HOST_BUILD}/orthoplot-render)
  set(ORTHOPLOT_HOST_RENDERS_AGREE ${ORTHOPLOT_HOST_BUILD}/tests/renders_agree)
  set(ORTHOPLOT_HOST_WINE_E2E ${ORTHOPLOT_HOST_BUILD}/tests/e2e/wine_e2e_tests)
endif()

file(GLOB PLATFORM_WIN32_SOURCES CONFIGURE_DEPENDS src/platform/win32/*.cpp src/platform/win32/*.h)
add_library(platform_win32 OBJECT ${PLATFORM_WIN32_SOURCES})
orthoplot_layer(platform_win32 SEES platform platform/win32 files files/win32)
target_compile_definitions(platform_win32 PUBLIC UNICODE _UNICODE)
target_link_libraries(platform_win32 PUBLIC platform comctl32 comdlg32 gdi32 user32 PRIVATE files)

# orthoplot_windows_program(target GUI|CONSOLE DESCRIPTION text): the program's entry and resources.
# GUI: a windows program (no console) that keeps its `main`: mingw-w64's start-up calls it as it
# does for a console program, with argv in the ANSI code page; orthoplot takes no arguments and
# reads only its title from argv[0], the file name's letters. CONSOLE: `wmain` (-municode), the
# command line as UTF-16, for orthoplot-render's file names and option texts.
function(orthoplot_windows_program target kind)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "DESCRIPTION" "")
  set(ORTHOPLOT_RC_NAME ${target})
  set(ORTHOPLOT_RC_DESCRIPTION "${arg_DESCRIPTION}")
  set(ORTHOPLOT_RC_DIR ${PROJECT_SOURCE_DIR}/src/platform/win32)
  if(kind STREQUAL "GUI")
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
    set(ORTHOPLOT_RC_MANIFEST "1 24 \"${ORTHOPLOT_RC_DIR}/Orthoplot.manifest\"")
  else()
    target_link_options(${target} PRIVATE -municode)
    set(ORTHOPLOT_RC_MANIFEST "")
  endif()
  configure_file(${ORTHOPLOT_RC_DIR}/Program.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
endfunction()

add_executable(orthoplot src/app/main.cpp)
orthoplot_layer(orthoplot SEES numbers platform panel)
target_link_libraries(orthoplot PRIVATE panel platform_win32)
orthoplot_windows_program(orthoplot GUI DESCRIPTION "Orthoplot: a surface in orthographic projection")
