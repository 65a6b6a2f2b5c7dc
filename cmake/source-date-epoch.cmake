# The time that the release writes wherever it must write one (the program's
# PE header, the zip's entries), as seconds since 1970: SOURCE_DATE_EPOCH when
# it is set, otherwise the time of the commit that the source directory has
# checked out, otherwise a fixed date.  Written to OUTPUT only when it
# changes, so that what depends on the file is made again only then.
#   cmake -DSOURCE_DIR=dir -DOUTPUT=file [-DGIT=git] -P source-date-epoch.cmake

# Used where the source is not a git checkout, such as an unpacked archive.
set(fixed_date 1767225600) # 2026-01-01 00:00:00 UTC

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
  # The PE header holds the time in 32 bits, without sign.
  if(NOT epoch MATCHES "^[0-9]+$" OR epoch GREATER 4294967295)
    message(FATAL_ERROR
      "SOURCE_DATE_EPOCH is \"${epoch}\": it must be a whole number of seconds since 1970, "
      "at most 4294967295")
  endif()
else()
  set(epoch ${fixed_date})
  if(GIT)
    # Only a checkout of this very source: an archive unpacked inside some
    # other repository must not take that repository's commit time.
    execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" rev-parse --show-toplevel
      OUTPUT_VARIABLE top ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
    file(REAL_PATH "${SOURCE_DIR}" source)
    if(rc EQUAL 0 AND top)
      file(REAL_PATH "${top}" top)
    endif()
    if(rc EQUAL 0 AND top STREQUAL source)
      execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" log -1 --format=%ct
        OUTPUT_VARIABLE time ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
      if(rc EQUAL 0 AND time MATCHES "^[0-9]+$")
        set(epoch ${time})
      endif()
    endif()
  endif()
endif()

set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL "${epoch}\n")
  file(WRITE "${OUTPUT}" "${epoch}\n")
endif()
