# Runs one case table through kessor-cases --check; fails on any mismatch.
execute_process(COMMAND ${TOOL} --check INPUT_FILE ${TABLE} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "case table ${TABLE}: mismatches above")
endif()
