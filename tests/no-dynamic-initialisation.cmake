# SPDX-License-Identifier: MIT
# Fails when the calculation library holds anything initialised at run time:
# a constructor run at start-up (_GLOBAL__sub_I_...) or a function-local
# static with its guard. Either could be seen half-made by a caller that runs
# during static initialisation. NM and LIBRARY are given by the test.
execute_process(COMMAND ${NM} -C ${LIBRARY} OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${NM} could not read ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]*(_GLOBAL__sub_I_|guard variable for )[^\n]*" found "${symbols}")
if(found)
  string(REPLACE ";" "\n" found "${found}")
  message(FATAL_ERROR "initialised at run time:\n${found}")
endif()
