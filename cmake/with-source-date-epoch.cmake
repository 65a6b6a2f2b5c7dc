# Runs the command that follows "--" with SOURCE_DATE_EPOCH set to the time in
# EPOCH_FILE (see source-date-epoch.cmake), for tools that write that time
# instead of the current one, such as GNU ld in a PE header.
#   cmake -DEPOCH_FILE=file -P with-source-date-epoch.cmake -- command...
file(STRINGS "${EPOCH_FILE}" epoch LIMIT_COUNT 1)
set(ENV{SOURCE_DATE_EPOCH} "${epoch}")

include(${CMAKE_CURRENT_LIST_DIR}/script-args.cmake)
diskmeter_script_args(command)
if(NOT command)
  message(FATAL_ERROR "with-source-date-epoch: no command after --")
endif()

execute_process(COMMAND ${command} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  list(GET command 0 tool)
  message(FATAL_ERROR "${tool} failed: ${rc}")
endif()
