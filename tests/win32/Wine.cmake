# Wine for the cross-built tests. Every test runs with the build folder's own Wine prefix, made
# (about half a minute) or brought up to date by the fixture `wine_prefix` before the first of
# them, and the prefix's wineserver is ended after the last (`wine_stop`). Without a display: the
# tests that show windows start an X server of their own, run alone (RUN_SERIAL), and start the
# wineserver afresh on it, since a wineserver's desktop keeps the display of the program that
# started it.
set(ORTHOPLOT_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
# No question about installing .NET or the HTML engine while a prefix is made, no debug output.
set(ORTHOPLOT_WINE_ENVIRONMENT WINEPREFIX=${ORTHOPLOT_WINE_PREFIX} WINEDEBUG=-all "WINEDLLOVERRIDES=mscoree,mshtml=")

# The test runs under Wine: the prefix, its environment, no display.
function(orthoplot_wine_environment test)
  set_tests_properties(${test} PROPERTIES ENVIRONMENT_MODIFICATION "DISPLAY=unset:")
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT ${ORTHOPLOT_WINE_ENVIRONMENT})
endfunction()
function(orthoplot_under_wine test)
  orthoplot_wine_environment(${test})
  set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED wine)
endfunction()

add_test(NAME wine_prefix COMMAND ${CMAKE_COMMAND} -DACTION=prepare -P ${CMAKE_CURRENT_LIST_DIR}/WineServer.cmake)
add_test(NAME wine_stop COMMAND ${CMAKE_COMMAND} -DACTION=stop -P ${CMAKE_CURRENT_LIST_DIR}/WineServer.cmake)
set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)
set_tests_properties(wine_stop PROPERTIES FIXTURES_CLEANUP wine TIMEOUT 60)
orthoplot_wine_environment(wine_prefix)
orthoplot_wine_environment(wine_stop)
