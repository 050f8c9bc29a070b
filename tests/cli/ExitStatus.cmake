# Runs keldra-cli as a process with ARGS (split like a shell line). It must end with EXPECTED_STATUS.
# On success it prints something and no message; on failure it prints nothing on the output stream
# and one line on the error stream, which must hold EXPECTED_ERROR.
separate_arguments(arguments UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${CLI} ${arguments} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL EXPECTED_STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${EXPECTED_STATUS}; stderr: ${err}")
endif()
if(EXPECTED_STATUS EQUAL 0)
  if(out STREQUAL "" OR NOT err STREQUAL "")
    message(FATAL_ERROR "expected output and no message; stdout: '${out}' stderr: '${err}'")
  endif()
else()
  string(REGEX MATCHALL "\n" lines "${err}")
  list(LENGTH lines lineCount)
  string(FIND "${err}" "${EXPECTED_ERROR}" found)
  if(NOT out STREQUAL "" OR NOT lineCount EQUAL 1 OR found EQUAL -1)
    message(FATAL_ERROR "expected one line with '${EXPECTED_ERROR}' on stderr and nothing on stdout; "
                        "stdout: '${out}' stderr: '${err}'")
  endif()
endif()
