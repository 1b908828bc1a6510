# The Debian package of the two programs: where `cmake --install` puts each file under /usr, and
# how CPack's DEB generator makes orthoplot_VERSION_amd64.deb of them. The `package` preset builds
# it (./build.sh package); with ORTHOPLOT_PACKAGE_CHECK, CTest then checks the built package.
#
# One application id names the desktop entry, the AppStream component and the icon, so that
# software centres and menus connect them.
set(ORTHOPLOT_APP_ID org.orthoplot.Orthoplot)

include(GNUInstallDirs)

set(ORTHOPLOT_PACKAGE_DIR "${CMAKE_BINARY_DIR}" CACHE PATH "Where cpack leaves the Debian package")
# The project has no public address yet: the maintainer's address is under the reserved .invalid
# domain until one is given here.
set(ORTHOPLOT_MAINTAINER "The Orthoplot developers <maintainers@orthoplot.invalid>" CACHE STRING
    "The package's maintainer, \"Name <address>\"")
# Where docs/mesh.png is published; until then the AppStream file lists no screenshot (its image
# must be a web address, and there is none to give).
set(ORTHOPLOT_SCREENSHOT_URL "" CACHE STRING
    "The web folder holding docs/mesh.png, for the AppStream screenshot; empty: no screenshot")
option(ORTHOPLOT_PACKAGE_CHECK "Add the CTest check of the built Debian package" OFF)

set(package_data ${PROJECT_SOURCE_DIR}/data)
set(package_generated ${CMAKE_BINARY_DIR}/package-files)
set(package_share ${CMAKE_INSTALL_DATAROOTDIR})
set(package_doc ${package_share}/doc/orthoplot)

install(TARGETS orthoplot orthoplot-render RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (CPack's) also drops the compilers' notes, as Debian's own packages do.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program IN ITEMS orthoplot orthoplot-render)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()
")

# The menu entry, and the AppStream file with its screenshot when there is an address for it.
install(FILES ${package_data}/${ORTHOPLOT_APP_ID}.desktop DESTINATION ${package_share}/applications)
string(REGEX REPLACE "/+$" "" ORTHOPLOT_SCREENSHOT_URL "${ORTHOPLOT_SCREENSHOT_URL}")
if(ORTHOPLOT_SCREENSHOT_URL)
  set(SCREENSHOTS_OPEN "")
  set(SCREENSHOTS_CLOSE "")
else()
  set(SCREENSHOTS_OPEN "<!-- No screenshot until the project publishes docs/mesh.png: configured with
       ORTHOPLOT_SCREENSHOT_URL set to the web folder holding it, this file lists it.")
  set(SCREENSHOTS_CLOSE "-->")
endif()
configure_file(${package_data}/${ORTHOPLOT_APP_ID}.metainfo.xml.in ${package_generated}/${ORTHOPLOT_APP_ID}.metainfo.xml @ONLY)
install(FILES ${package_generated}/${ORTHOPLOT_APP_ID}.metainfo.xml DESTINATION ${package_share}/metainfo)

# The icon in the hicolor theme: the SVG for every size, and its renderings for the fixed ones.
install(FILES ${package_data}/icons/orthoplot.svg DESTINATION ${package_share}/icons/hicolor/scalable/apps
        RENAME ${ORTHOPLOT_APP_ID}.svg)
foreach(package_size IN ITEMS 16 24 32 48 64 128 256 512)
  install(FILES ${package_data}/icons/orthoplot-${package_size}.png DESTINATION ${package_share}/icons/hicolor/${package_size}x${package_size}/apps
          RENAME ${ORTHOPLOT_APP_ID}.png)
endforeach()

# The manual pages and the Debian changelog, compressed as Debian wants them: gzip at its best,
# without the name and time stamp that would make each build's bytes differ.
configure_file(${package_data}/debian/changelog.in ${package_generated}/changelog @ONLY)
set(package_compressed)
foreach(package_file IN ITEMS ${package_data}/man/orthoplot.1 ${package_data}/man/orthoplot-render.1 ${package_generated}/changelog)
  get_filename_component(package_name ${package_file} NAME)
  add_custom_command(OUTPUT ${package_generated}/${package_name}.gz
                     COMMAND gzip -9 -n -c ${package_file} > ${package_generated}/${package_name}.gz
                     DEPENDS ${package_file}
                     COMMENT "Compressing ${package_name}"
                     VERBATIM)
  list(APPEND package_compressed ${package_generated}/${package_name}.gz)
endforeach()
add_custom_target(package-files ALL DEPENDS ${package_compressed})
install(FILES ${package_generated}/orthoplot.1.gz ${package_generated}/orthoplot-render.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${package_generated}/changelog.gz ${package_data}/debian/copyright ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${package_doc})

# CPack: one Debian package of everything installed above.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orthoplot)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Orthoplot developers")
set(CPACK_PACKAGE_DIRECTORY ${ORTHOPLOT_PACKAGE_DIR})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
# Folders are created rwxr-xr-x whatever the umask of the machine that builds.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "surface plot as a red wire mesh in parallel projection")
# The extended description: paragraphs apart by an empty line, as CPack writes them into the
# control file.
set(CPACK_PACKAGE_DESCRIPTION
    "Orthoplot draws one built-in surface,
f(x, y) = cos(4x^2 + 2y^2) exp(-x^2 - y^2), as a red wire mesh in parallel
projection, for students and teachers of projection and raster graphics:
every rounding and every pixel of the picture is exactly defined.

A control panel takes two viewing angles, the window of the picture plane and
the limits of the function; Start draws the mesh line by line into a 750 x 500
picture while the panel stays usable.

orthoplot-render draws the same picture without a window into a PNG, BMP or
PPM file, for slides, documents and scripts.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ORTHOPLOT_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the two programs link, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not linked, but looked for when the program starts: the toolkit's Wayland plugin (without it the
# program opens on X11), and the fonts that stand in for the panel's.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# The check of the built package: the validators, and as root its installation, start and
# removal (tests/package/check-package.sh).
if(ORTHOPLOT_PACKAGE_CHECK)
  enable_testing()
  execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE package_architecture OUTPUT_STRIP_TRAILING_WHITESPACE)
  add_test(NAME package
           COMMAND ${PROJECT_SOURCE_DIR}/tests/package/check-package.sh
                   ${ORTHOPLOT_PACKAGE_DIR}/orthoplot_${PROJECT_VERSION}_${package_architecture}.deb
                   ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${ORTHOPLOT_APP_ID})
  set_tests_properties(package PROPERTIES TIMEOUT 300)
endif()
