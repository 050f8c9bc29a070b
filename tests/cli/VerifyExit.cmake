# Runs `keldra-cli verify` as a process on LOG, or on a copy of it with what the regular expression FROM
# matches replaced by TO (in which \1 names its first group).
# It must end with EXPECTED_STATUS and print a report whose last line starts with EXPECTED_SUMMARY.
set(log "${LOG}")
if(DEFINED FROM)
  file(READ "${LOG}" text)
  string(REGEX REPLACE "${FROM}" "${TO}" edited "${text}")
  if(edited STREQUAL text)
    message(FATAL_ERROR "'${FROM}' is not in ${LOG}")
  endif()
  set(log "${WORK_FILE}")
  file(WRITE "${log}" "${edited}")
endif()
execute_process(COMMAND ${CLI} verify ${log} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL EXPECTED_STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${EXPECTED_STATUS}; stdout: ${out} stderr: ${err}")
endif()
string(REGEX MATCH "[^\n]*\n$" last "${out}")
string(FIND "${last}" "${EXPECTED_SUMMARY}" found)
if(NOT found EQUAL 0 OR NOT err STREQUAL "")
  message(FATAL_ERROR "expected a last line starting '${EXPECTED_SUMMARY}' and no message; stdout: '${out}' "
                      "stderr: '${err}'")
endif()
