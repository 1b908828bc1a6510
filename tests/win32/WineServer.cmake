# The Wine prefix of the tests (cmake -DACTION=prepare|stop -P WineServer.cmake, with WINEPREFIX
# set): `prepare` makes it, or brings it up to date, and waits until Wine's own start-up in it is
# done; `stop` ends its wineserver and every program still running in it.
if(ACTION STREQUAL "prepare")
  execute_process(COMMAND wine wineboot --init RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "wineboot --init ended with ${status}:\n${output}")
  endif()
  execute_process(COMMAND wineserver --wait)
  message(STATUS "Wine prefix $ENV{WINEPREFIX} ready")
elseif(ACTION STREQUAL "stop")
  execute_process(COMMAND wineserver --kill)
else()
  message(FATAL_ERROR "ACTION must be prepare or stop")
endif()
