# The Windows build's figures, printed, never asserted (cmake --build build-windows --target
# bench-windows; cmake -DPREFIX=... -DSTART_BENCH=... -DWINDOWS_BENCH=... -DRENDER=... -DHOST_RENDER=...
# -DFOLDER=... -P WindowsBench.cmake):
#   1. one Start on the headless platform, under Wine (the drawing work alone);
#   2. one Start in orthoplot.exe's platform with both windows shown, on a private X server
#      (xvfb-run), repainted and events processed after each grid line;
#   3. orthoplot-render.exe as a whole process under Wine (a warm wineserver) against the host's
#      orthoplot-render, alternating, each drawing the default picture into a PNG file.
set(ENV{WINEPREFIX} ${PREFIX})
set(ENV{WINEDEBUG} -all)
set(ENV{WINEDLLOVERRIDES} "mscoree,mshtml=")

function(microseconds out)
  string(TIMESTAMP seconds "%s" UTC)
  string(TIMESTAMP fraction "%f" UTC)
  math(EXPR value "${seconds} * 1000000 + ${fraction}")
  set(${out} ${value} PARENT_SCOPE)
endfunction()

# min and median of a list of microseconds, in milliseconds with one decimal.
function(summary label values)
  list(SORT values COMPARE NATURAL)
  list(LENGTH values n)
  list(GET values 0 min)
  math(EXPR middle "${n} / 2")
  list(GET values ${middle} median)
  foreach(name min median)
    math(EXPR whole "${${name}} / 1000")
    math(EXPR tenth "(${${name}} % 1000) / 100")
    set(${name} "${whole}.${tenth}")
  endforeach()
  message("  ${label}: min ${min} ms, median ${median} ms (${n} runs)")
endfunction()

execute_process(COMMAND uname -srm OUTPUT_VARIABLE system OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND wine --version OUTPUT_VARIABLE wine OUTPUT_STRIP_TRAILING_WHITESPACE)
file(READ /proc/loadavg load)
string(STRIP "${load}" load)
message("${wine} on ${system}, load ${load}")

execute_process(COMMAND wineserver --kill)
message("\n1. under Wine, headless (orthoplot-bench-start.exe)")
execute_process(COMMAND wine ${START_BENCH})
message("\n2. under Wine on Xvfb (orthoplot-bench-win32.exe)")
execute_process(COMMAND wineserver --kill)
execute_process(COMMAND xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" wine ${WINDOWS_BENCH})
execute_process(COMMAND wineserver --kill)

if(HOST_RENDER)
  message("\n3. the default picture into a PNG file, as a whole process")
  # A wineserver that stays for the runs; every output goes to a file, so that each run is timed
  # to the end of its own process (a pipe would wait for the server that the first run starts).
  execute_process(COMMAND wineserver --persistent=30 OUTPUT_FILE ${FOLDER}/wine.log ERROR_FILE ${FOLDER}/wine.log)
  execute_process(COMMAND wine ${RENDER} ${FOLDER}/warm-up.png OUTPUT_FILE ${FOLDER}/wine.log
                  ERROR_FILE ${FOLDER}/wine.log)
  set(linux "")
  set(windows "")
  foreach(run RANGE 1 10)
    microseconds(t0)
    execute_process(COMMAND ${HOST_RENDER} ${FOLDER}/linux.png OUTPUT_FILE ${FOLDER}/linux.log
                    ERROR_FILE ${FOLDER}/linux.log)
    microseconds(t1)
    execute_process(COMMAND wine ${RENDER} ${FOLDER}/windows.png OUTPUT_FILE ${FOLDER}/wine.log
                    ERROR_FILE ${FOLDER}/wine.log)
    microseconds(t2)
    math(EXPR l "${t1} - ${t0}")
    math(EXPR w "${t2} - ${t1}")
    list(APPEND linux ${l})
    list(APPEND windows ${w})
  endforeach()
  summary("orthoplot-render (Linux)                   " "${linux}")
  summary("wine orthoplot-render.exe (warm wineserver)" "${windows}")
  file(SHA256 ${FOLDER}/linux.png a)
  file(SHA256 ${FOLDER}/windows.png b)
  if(a STREQUAL b)
    message("  both files are the same bytes")
  else()
    message("  the files differ")
  endif()
  file(REMOVE ${FOLDER}/warm-up.png ${FOLDER}/linux.png ${FOLDER}/windows.png ${FOLDER}/linux.log
       ${FOLDER}/wine.log)
  execute_process(COMMAND wineserver --kill)
else()
  message("\n3. left out: ORTHOPLOT_HOST_RENDER is not set")
endif()
