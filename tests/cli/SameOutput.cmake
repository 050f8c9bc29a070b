# Runs two builds of keldra-cli, OTHER and CLI, with ARGS (split like a shell line): both must end
# with the same exit status and print the same bytes on each stream, line endings included.
separate_arguments(arguments UNIX_COMMAND "${ARGS}")
foreach(side OTHER CLI)
  execute_process(COMMAND ${${side}} ${arguments} RESULT_VARIABLE status_${side}
                  OUTPUT_FILE ${WORK_FILE}.${side}.out ERROR_FILE ${WORK_FILE}.${side}.err)
endforeach()
if(NOT status_OTHER STREQUAL status_CLI)
  message(FATAL_ERROR "exit status ${status_CLI}, but ${status_OTHER} from ${OTHER}")
endif()
foreach(stream out err)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_FILE}.OTHER.${stream} ${WORK_FILE}.CLI.${stream}
                  RESULT_VARIABLE differ)
  if(differ)
    file(READ ${WORK_FILE}.OTHER.${stream} expected HEX)
    file(READ ${WORK_FILE}.CLI.${stream} got HEX)
    message(FATAL_ERROR "std${stream} differs from ${OTHER}'s\nexpected (hex): ${expected}\ngot (hex):      ${got}")
  endif()
endforeach()
