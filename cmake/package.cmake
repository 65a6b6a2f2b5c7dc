# Makes the release zip ZIP of the files named after "--", each as its name in
# the zip and the file it is made from, in that order; beside it ZIP.sha256,
# the zip's SHA-256 in the form that `sha256sum -c` reads; and the build
# record (ZIP without ".zip", then ".buildinfo"), which names the commit, the
# time and the versions of the tools and Debian packages that made the
# bytes, for whoever wants to make them again.  Every entry carries the time
# in EPOCH_FILE, and the record the commit in COMMIT_FILE (see
# source-date-epoch.cmake).  The record goes into neither the zip nor the
# program, so it changes none of their bytes.
#
# With PYTHON (a Python 3 interpreter) the zip is byte for byte the same for
# the same files and time: make-zip.py writes fixed permissions and no extra
# fields.  Without it, CMake's own archiver writes it, also with fixed
# permissions and every time the given one, but with extra fields that hold
# the user and group ids of whoever makes it, and compressed, by the zlib
# that this CMake has.
#   cmake -DZIP=file -DEPOCH_FILE=file -DCOMMIT_FILE=file -DVERSION=version
#     -DCOMPILER=c++ -DRC_COMPILER=windres [-DPYTHON=python3] -P package.cmake -- name file...
file(STRINGS "${EPOCH_FILE}" epoch LIMIT_COUNT 1)
file(STRINGS "${COMMIT_FILE}" commit LIMIT_COUNT 1)

include(${CMAKE_CURRENT_LIST_DIR}/script-args.cmake)
diskmeter_script_args(entries)
list(LENGTH entries count)
math(EXPR odd "${count} % 2")
if(count EQUAL 0 OR odd)
  message(FATAL_ERROR "package: give each entry as its name and its file")
endif()

get_filename_component(name "${ZIP}" NAME)
string(REGEX REPLACE "[.]zip$" ".buildinfo" record "${ZIP}")
file(REMOVE "${ZIP}" "${ZIP}.sha256" "${record}")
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

# The record, in the manner of a Debian .buildinfo file: what the bytes are,
# what made them (the tools by path where that is not plain), and the exact
# versions of the packages that hold the compilers, the linker, windres and
# its preprocessor, the Windows headers and libraries linked in, CMake, and
# the Python that made the zip or else the libraries of CMake's archiver,
# where this is a Debian system.
file(SIZE "${ZIP}" size)
math(EXPR last "${count} - 1")
set(entries_sums "")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET entries ${i} entry)
  list(GET entries ${j} source)
  file(SHA256 "${source}" sum)
  file(SIZE "${source}" bytes)
  string(APPEND entries_sums " ${sum} ${bytes} ${entry}\n")
endforeach()
find_program(DPKG_QUERY dpkg-query)
# The Debian package that holds the file path, or the file that the link
# path leads to, where dpkg-query knows it (which knows a path of a merged
# /usr by the name that the package gives it).  A package of several
# architectures is named with the one that holds it (zlib1g:amd64), whose
# version is then its own.
function(owner path var)
  set(package "")
  file(REAL_PATH "${path}" real)
  foreach(file IN ITEMS "${path}" "${real}")
    if(DPKG_QUERY AND NOT package)
      execute_process(COMMAND "${DPKG_QUERY}" -S "${file}" OUTPUT_VARIABLE out ERROR_QUIET)
      if(out MATCHES "^([^:, ]+(:[^:, ]+)?): ")
        set(package ${CMAKE_MATCH_1})
      endif()
    endif()
  endforeach()
  set(${var} ${package} PARENT_SCOPE)
endfunction()
# The package's version as installed, "(= version)", or "(unknown)".
function(package_version package var)
  set(version "")
  if(DPKG_QUERY)
    execute_process(COMMAND "${DPKG_QUERY}" -W "-f=\${db:Status-Status} \${Version}" ${package}
      OUTPUT_VARIABLE version ERROR_QUIET)
  endif()
  if(version MATCHES "^installed (.+)$")
    set(${var} "(= ${CMAKE_MATCH_1})" PARENT_SCOPE)
  else()
    set(${var} "(unknown)" PARENT_SCOPE)
  endif()
endfunction()
# A tool as it names its own version (the first line of its --version).
function(tool_version tool var)
  execute_process(COMMAND "${tool}" --version OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(REGEX REPLACE "\n.*" "" out "${out}")
  set(${var} "${out}" PARENT_SCOPE)
endfunction()

set(tools " cmake ${CMAKE_VERSION}\n")
tool_version("${COMPILER}" out)
string(APPEND tools " ${out}\n")
# windres preprocesses the resources with the C compiler it finds by its own
# name (on Debian an alternative, of the posix or the win32 variant), and says
# which with --verbose.
set(probe "${ZIP}.probe.rc")
file(WRITE "${probe}" "")
execute_process(COMMAND "${RC_COMPILER}" --verbose -J rc -O coff -i "${probe}" -o "${probe}.o"
  OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(REMOVE "${probe}" "${probe}.o")
set(preprocessor_package "")
if(out MATCHES "Using `([^ ']+)")
  set(preprocessor "${CMAKE_MATCH_1}")
  if(NOT IS_ABSOLUTE "${preprocessor}")
    find_program(preprocessor_path "${preprocessor}" NO_CACHE)
    set(preprocessor "${preprocessor_path}")
  endif()
endif()
if(preprocessor)
  file(REAL_PATH "${preprocessor}" preprocessor)
  tool_version("${preprocessor}" out)
  string(APPEND tools " ${out}, ${preprocessor}, as windres's preprocessor\n")
  owner("${preprocessor}" preprocessor_package)
else()
  string(APPEND tools " (unknown), as windres's preprocessor: ${RC_COMPILER} --verbose names none\n")
endif()
if(PYTHON)
  # The interpreter that runs, which a launcher such as pyenv's shim chooses.
  execute_process(COMMAND "${PYTHON}" -c
      "import os, platform, sys; print(platform.python_version(), os.path.realpath(sys.executable))"
    OUTPUT_VARIABLE out OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REPLACE " " ";" out "${out}")
  list(POP_FRONT out version)
  string(JOIN " " python ${out})
  owner("${python}" python_package)
  if(python_package)
    package_version(${python_package} python_version)
    string(APPEND tools " Python ${version}, ${python}, of ${python_package} ${python_version}\n")
  else()
    string(APPEND tools " Python ${version}, ${python}, of no Debian package\n")
  endif()
  set(archiver_packages "")
else()
  # CMake's archiver is libarchive, which compresses with zlib: the
  # libraries that this cmake loads, where it does not hold them itself.
  set(archiver_packages "")
  find_program(LDD ldd)
  if(LDD)
    execute_process(COMMAND "${LDD}" "${CMAKE_COMMAND}" OUTPUT_VARIABLE out ERROR_QUIET)
    string(REGEX MATCHALL "lib(archive|z)[.]so[^ ]* => [^ ]+" libraries "${out}")
    foreach(library IN LISTS libraries)
      string(REGEX REPLACE ".* => " "" library "${library}")
      owner("${library}" package)
      list(APPEND archiver_packages ${package})
    endforeach()
  endif()
  if(archiver_packages)
    list(JOIN archiver_packages " and " with)
    string(APPEND tools " no Python: CMake's archiver made the zip, with ${with}\n")
  else()
    string(APPEND tools " no Python: CMake's archiver made the zip\n")
  endif()
endif()
# The headers are mingw-w64-common's; mingw-w64-i686-dev holds the import
# libraries and the run-time linked in, and links to the headers.
set(packages binutils-mingw-w64-i686 cmake g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix
  mingw-w64-common mingw-w64-i686-dev python3 ${preprocessor_package} ${python_package}
  ${archiver_packages})
list(REMOVE_DUPLICATES packages)
list(SORT packages)
set(installed "")
foreach(p IN LISTS packages)
  package_version(${p} version)
  string(APPEND installed " ${p} ${version},\n")
endforeach()
string(REGEX REPLACE ",\n$" "\n" installed "${installed}")
file(WRITE "${record}" "Format: 1.0
Source: diskmeter
Version: ${VERSION}
Commit: ${commit}
Source-Date-Epoch: ${epoch}
Checksums-Sha256:
 ${sha256} ${size} ${name}
${entries_sums}Build-Tools:
${tools}Installed-Build-Depends:
${installed}")
