# The Wine prefix of the tests (cmake -DACTION=prepare|stop -P WineServer.cmake, with WINEPREFIX
# set): `prepare` makes it, or brings it up to date, waits until Wine's own start-up in it is done
# and starts its wineserver; `stop` ends the wineserver and every program still running in it.
if(ACTION STREQUAL "prepare")
  execute_process(COMMAND wine wineboot --init RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "wineboot --init ended with ${status}:\n${output}")
  endif()
  execute_process(COMMAND wineserver --wait)
  # The server stays between the tests' many short programs (a minute after the last), so that
  # each starts in a tenth of a second instead of seconds. Its output goes to a file: the test
  # would otherwise wait for the server to end.
  execute_process(COMMAND wineserver --persistent=60 OUTPUT_FILE $ENV{WINEPREFIX}/wineserver.log
                  ERROR_FILE $ENV{WINEPREFIX}/wineserver.log)
  # Wine's own programs of the session (services, the desktop) start with its first program and
  # keep that program's output open: they get the file too, not the output of a test.
  execute_process(COMMAND wine cmd /c exit OUTPUT_FILE $ENV{WINEPREFIX}/wineserver.log
                  ERROR_FILE $ENV{WINEPREFIX}/wineserver.log)
  message(STATUS "Wine prefix $ENV{WINEPREFIX} ready")
elseif(ACTION STREQUAL "stop")
  execute_process(COMMAND wineserver --kill)
else()
  message(FATAL_ERROR "ACTION must be prepare or stop")
endif()
