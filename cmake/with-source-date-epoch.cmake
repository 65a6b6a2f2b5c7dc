# Runs the command that follows "--" with SOURCE_DATE_EPOCH set to the time in
# EPOCH_FILE (see source-date-epoch.cmake), for tools that write that time
# instead of the current one, such as GNU ld in a PE header.
#   cmake -DEPOCH_FILE=file -P with-source-date-epoch.cmake -- command...
file(STRINGS "${EPOCH_FILE}" epoch LIMIT_COUNT 1)
set(ENV{SOURCE_DATE_EPOCH} "${epoch}")

set(command "")
set(after_dashes FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(after_dashes)
    list(APPEND command "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(after_dashes TRUE)
  endif()
endforeach()
if(NOT command)
  message(FATAL_ERROR "with-source-date-epoch: no command after --")
endif()

execute_process(COMMAND ${command} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${command}: ${rc}")
endif()
