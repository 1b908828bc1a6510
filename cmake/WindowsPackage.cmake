# The Windows zip of the two programs, orthoplot-VERSION-windows-x64.zip: a folder of that name
# holding orthoplot.exe and orthoplot-render.exe, stripped, with README.txt and LICENSE.txt in
# Windows' line ends. Both programs are linked statically, so the folder is all a Windows machine
# needs. The `windows-package` preset makes it with CPack's ZIP generator (./build.sh package);
# tests/win32 checks the zip it left (windows_zip).
set(ORTHOPLOT_PACKAGE_DIR "${CMAKE_BINARY_DIR}" CACHE PATH "Where cpack leaves the zip")
set(ORTHOPLOT_ZIP_NAME orthoplot-${PROJECT_VERSION}-windows-x64)
set(ORTHOPLOT_ZIP ${ORTHOPLOT_PACKAGE_DIR}/${ORTHOPLOT_ZIP_NAME}.zip)

# The texts with CR LF line ends, which every Windows editor shows as lines.
set(package_generated ${CMAKE_BINARY_DIR}/package-files)
configure_file(${PROJECT_SOURCE_DIR}/data/windows/README.txt.in ${package_generated}/README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${package_generated}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)

install(TARGETS orthoplot orthoplot-render RUNTIME DESTINATION .)
install(FILES ${package_generated}/README.txt ${package_generated}/LICENSE.txt DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME orthoplot)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Orthoplot developers")
set(CPACK_PACKAGE_FILE_NAME ${ORTHOPLOT_ZIP_NAME})
set(CPACK_PACKAGE_DIRECTORY ${ORTHOPLOT_PACKAGE_DIR})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
# Without the debugging information of the RelWithDebInfo build (mingw-w64's strip).
set(CPACK_STRIP_FILES ON)
include(CPack)
