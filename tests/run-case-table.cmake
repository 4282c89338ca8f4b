# Runs one case table through kessor-cases --check; fails on any mismatch.
# EMULATOR, if given, runs the tool (its words separated by |).
string(REPLACE "|" ";" EMULATOR "${EMULATOR}")
execute_process(COMMAND ${EMULATOR} ${TOOL} --check INPUT_FILE ${TABLE} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "case table ${TABLE}: mismatches above")
endif()
