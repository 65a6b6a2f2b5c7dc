# Makes the release zip ZIP of the files named after "--", each as its name in
# the zip and the file it is made from, in that order, and beside it
# ZIP.sha256, the zip's SHA-256 in the form that `sha256sum -c` reads.  Every
# entry carries the time in EPOCH_FILE (see source-date-epoch.cmake).
#
# With PYTHON (a Python 3 interpreter) the zip is byte for byte the same for
# the same files and time: make-zip.py writes fixed permissions and no extra
# fields.  Without it, CMake's own archiver writes it, also with fixed
# permissions and every time the given one, but with extra fields that hold
# the user and group ids of whoever makes it, and compressed, by the zlib
# that this CMake has.
#   cmake -DZIP=file -DEPOCH_FILE=file [-DPYTHON=python3] -P package.cmake -- name file...
file(STRINGS "${EPOCH_FILE}" epoch LIMIT_COUNT 1)

include(${CMAKE_CURRENT_LIST_DIR}/script-args.cmake)
diskmeter_script_args(entries)
list(LENGTH entries count)
math(EXPR odd "${count} % 2")
if(count EQUAL 0 OR odd)
  message(FATAL_ERROR "package: give each entry as its name and its file")
endif()

get_filename_component(name "${ZIP}" NAME)
file(REMOVE "${ZIP}" "${ZIP}.sha256")
if(PYTHON)
  execute_process(COMMAND "${PYTHON}" "${CMAKE_CURRENT_LIST_DIR}/make-zip.py" "${ZIP}" ${epoch} ${entries}
    RESULT_VARIABLE rc)
else()
  # The archiver names each entry by its path, so the files go into a
  # directory of their own under their names first.  It writes the time of
  # SOURCE_DATE_EPOCH as every time of an entry (modified, accessed,
  # changed), and the DOS time of each in local time, here UTC.
  set(stage "${ZIP}.files")
  file(REMOVE_RECURSE "${stage}")
  file(MAKE_DIRECTORY "${stage}")
  set(names "")
  math(EXPR last "${count} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET entries ${i} entry)
    list(GET entries ${j} source)
    file(COPY_FILE "${source}" "${stage}/${entry}")
    if(entry MATCHES "[.]exe$")
      file(CHMOD "${stage}/${entry}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
        GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    else()
      file(CHMOD "${stage}/${entry}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endif()
    list(APPEND names "${entry}")
  endforeach()
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
  set(ENV{TZ} UTC0)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${ZIP}" --format=zip ${names}
    WORKING_DIRECTORY "${stage}" RESULT_VARIABLE rc)
  file(REMOVE_RECURSE "${stage}")
endif()
if(NOT rc EQUAL 0 OR NOT EXISTS "${ZIP}")
  file(REMOVE "${ZIP}")
  message(FATAL_ERROR "package: could not make ${name}")
endif()

file(SHA256 "${ZIP}" sha256)
file(WRITE "${ZIP}.sha256" "${sha256}  ${name}\n")
