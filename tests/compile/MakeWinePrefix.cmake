# Creates the Wine prefix of the helper's tests, so that their first Wine start is not also the
# prefix's creation. Does nothing without Wine: those tests skip then.
# wine64 runs wineboot: the plain launcher is a 32-bit program once wine32 is installed, and a
# machine without 32-bit support cannot run it.
find_program(WINE64 wine64 PATHS /usr/lib/wine /usr/lib64/wine /opt/wine-stable/bin /opt/wine-devel/bin
  /opt/wine-staging/bin)
find_program(WINE wine)
find_program(WINESERVER NAMES wineserver64 wineserver PATHS /usr/lib/wine /usr/lib64/wine)
if(WINE64)
  set(wine ${WINE64})
elseif(WINE)
  set(wine ${WINE})
else()
  message(STATUS "Wine is not installed; no prefix made")
  return()
endif()
set(ENV{WINEPREFIX} ${PREFIX})
set(ENV{WINEDEBUG} -all)
set(ENV{WINEDLLOVERRIDES} "mscoree,mshtml=")
execute_process(COMMAND ${wine} wineboot -u RESULT_VARIABLE result TIMEOUT 600)
if(WINESERVER)
  execute_process(COMMAND ${WINESERVER} -w TIMEOUT 120)
endif()
message(STATUS "Wine prefix ${PREFIX}: wineboot (${wine}) returned ${result}")
