# SPDX-License-Identifier: MIT
# Checks that a Windows program imports only DLLs that every Windows has:
# no runtime of the compiler, nothing that needs installing.
#   cmake -DOBJDUMP=... -DPROGRAM=... -P imports.cmake
cmake_policy(SET CMP0057 NEW)
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cannot read ${PROGRAM}")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
set(windows_own advapi32.dll comctl32.dll gdi32.dll kernel32.dll msvcrt.dll user32.dll uxtheme.dll)
if(NOT imports)
  message(FATAL_ERROR "${PROGRAM}: no imports found")
endif()
foreach(line IN LISTS imports)
  string(REPLACE "DLL Name: " "" dll "${line}")
  string(TOLOWER "${dll}" dll)
  if(NOT dll IN_LIST windows_own)
    message(FATAL_ERROR "${PROGRAM} imports ${dll}, which is not Windows' own")
  endif()
endforeach()
