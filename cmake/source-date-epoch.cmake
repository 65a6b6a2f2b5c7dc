# The time that the release writes wherever it must write one (the program's
# PE header, the zip's entries), as seconds since 1970, and the commit that
# the release names (in its read-me and the program's version information).
#
# The time is SOURCE_DATE_EPOCH when it is set, otherwise the commit's; the
# commit is the one that the source directory has checked out, otherwise the
# one that git archive wrote into archived-commit.txt.  Where there is neither
# (a copy of the source without its git data), the time is a fixed date and
# the commit "unknown".  A commit is named "<id>-modified" when the source
# differs from it: in a checkout, where git status shows any change; in an
# archive, where some file is dated otherwise than the others, as git archive
# dates them all alike and unpacking keeps those dates (a file deleted since
# goes unseen there).
#
# Writes OUTPUT (the time) and COMMIT_OUTPUT (the commit), each only when it
# changes, so that what depends on them is made again only then.  With
# ANNOUNCE, as at configure time, it says what it found, and where it falls
# back to the fixed date, how to set the time instead.
#   cmake -DSOURCE_DIR=dir -DBINARY_DIR=dir -DOUTPUT=file -DCOMMIT_OUTPUT=file
#     [-DGIT=git] [-DANNOUNCE=ON] -P source-date-epoch.cmake

cmake_policy(VERSION 3.25)

set(fixed_date 1767225600) # 2026-01-01 00:00:00 UTC
file(REAL_PATH "${SOURCE_DIR}" source)

# The commit and its time from the checkout, when the source is one of its
# own: an archive unpacked inside some other repository must not take that
# repository's commit.
set(commit "")
if(GIT)
  execute_process(COMMAND "${GIT}" -C "${source}" rev-parse --show-toplevel
    OUTPUT_VARIABLE top ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
  if(rc EQUAL 0 AND top)
    file(REAL_PATH "${top}" top)
  endif()
  if(rc EQUAL 0 AND top STREQUAL source)
    execute_process(COMMAND "${GIT}" -C "${source}" log -1 "--format=%ct %H"
      OUTPUT_VARIABLE found ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
    if(rc EQUAL 0 AND found MATCHES "^([0-9]+) ([0-9a-f]+)$")
      set(commit_time ${CMAKE_MATCH_1})
      set(commit ${CMAKE_MATCH_2})
      set(origin "the git checkout")
      # Without optional locks, status leaves the index alone, as a build
      # beside the developer's own git commands must.
      execute_process(COMMAND "${GIT}" --no-optional-locks -C "${source}" status --porcelain
        OUTPUT_VARIABLE changes ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
      if(NOT rc EQUAL 0 OR changes)
        string(REGEX REPLACE "\n.*" "" first "${changes}")
        set(modified "git status shows changes (${first}")
        string(FIND "${changes}" "\n" more)
        if(NOT more EQUAL -1)
          string(APPEND modified " and more")
        endif()
        string(APPEND modified ")")
      endif()
    endif()
  endif()
endif()

# Otherwise the commit that git archive wrote, and whether the files are as
# it dated them.  The build directory and what .gitignore names in the
# simple forms "/dir/" (at the top) and "dir/" (anywhere) are left out.
set(archived "${source}/cmake/archived-commit.txt")
if(NOT commit AND EXISTS "${archived}")
  file(STRINGS "${archived}" found REGEX "^[0-9]+ [0-9a-f]+$" LIMIT_COUNT 1)
  if(found MATCHES "^([0-9]+) ([0-9a-f]+)$")
    set(commit_time ${CMAKE_MATCH_1})
    set(commit ${CMAKE_MATCH_2})
    set(origin "the source archive made by git archive")
    set(top_ignored "")
    set(ignored "")
    if(EXISTS "${source}/.gitignore")
      file(STRINGS "${source}/.gitignore" patterns)
      foreach(p IN LISTS patterns)
        if(p MATCHES "^/([^/*?]+)/$")
          list(APPEND top_ignored "${CMAKE_MATCH_1}")
        elseif(p MATCHES "^([^/*?]+)/$")
          list(APPEND ignored "${CMAKE_MATCH_1}")
        endif()
      endforeach()
    endif()
    set(build "")
    if(BINARY_DIR)
      file(REAL_PATH "${BINARY_DIR}" build)
    endif()
    set(files "")
    file(GLOB entries LIST_DIRECTORIES true "${source}/*")
    foreach(entry IN LISTS entries)
      get_filename_component(name "${entry}" NAME)
      if(NOT name IN_LIST top_ignored AND NOT name IN_LIST ignored AND NOT entry STREQUAL build)
        if(IS_DIRECTORY "${entry}" AND NOT IS_SYMLINK "${entry}")
          file(GLOB_RECURSE below LIST_DIRECTORIES false "${entry}/*")
          list(APPEND files ${below})
        else()
          list(APPEND files "${entry}")
        endif()
      endif()
    endforeach()
    set(dates "")
    set(earliest "")
    foreach(f IN LISTS files)
      string(FIND "${f}/" "${build}/" in_build)
      file(RELATIVE_PATH path "${source}" "${f}")
      set(keep TRUE)
      foreach(dir IN LISTS ignored)
        if("/${path}" MATCHES "/${dir}/")
          set(keep FALSE)
        endif()
      endforeach()
      if(keep AND (NOT build OR NOT in_build EQUAL 0))
        file(TIMESTAMP "${f}" t "%s" UTC)
        list(APPEND dates "${t} ${path}")
        if(earliest STREQUAL "" OR t LESS earliest)
          set(earliest ${t})
        endif()
      endif()
    endforeach()
    # Up to 2 s apart: a zip's times are of 2 s.
    set(later "")
    foreach(d IN LISTS dates)
      if(d MATCHES "^([0-9]+) (.*)$")
        math(EXPR apart "${CMAKE_MATCH_1} - ${earliest}")
        if(apart GREATER 2)
          list(APPEND later "${CMAKE_MATCH_2}")
        endif()
      endif()
    endforeach()
    if(later)
      list(LENGTH later count)
      list(GET later 0 first)
      set(modified "${count} of its files are dated after the others, such as ${first}")
    endif()
  endif()
endif()

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
  # The PE header holds the time in 32 bits, without sign.
  if(NOT epoch MATCHES "^[0-9]+$" OR epoch GREATER 4294967295)
    message(FATAL_ERROR
      "SOURCE_DATE_EPOCH is \"${epoch}\": it must be a whole number of seconds since 1970, "
      "at most 4294967295")
  endif()
  set(epoch_origin "SOURCE_DATE_EPOCH")
elseif(commit)
  set(epoch ${commit_time})
  set(epoch_origin "the commit's time")
else()
  set(epoch ${fixed_date})
endif()

if(NOT commit)
  set(named unknown)
  if(ANNOUNCE AND NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    message(WARNING
      "The source is neither a git checkout of its own nor an archive made by git archive, "
      "so the release takes the fixed time ${fixed_date} (2026-01-01 00:00:00 UTC) and names "
      "no commit.  To give it the time of the commit it was made from, set "
      "SOURCE_DATE_EPOCH to that time in seconds where the build runs, as in "
      "`SOURCE_DATE_EPOCH=<time> cmake --build --preset mingw --target package`: the "
      "Source-Date-Epoch of the release's build record, `git log -1 --format=%ct <commit>` "
      "in a clone, or the PE time stamp of the release's diskmeter.exe (see README.md, "
      "\"The same bytes from every build\").  Its version information and read-me still "
      "name no commit; a clone or a git archive of the commit builds the release's bytes.")
  elseif(ANNOUNCE)
    message(STATUS "The source names no commit; the release's time: ${epoch} (SOURCE_DATE_EPOCH)")
  endif()
elseif(modified)
  set(named ${commit}-modified)
  if(ANNOUNCE)
    message(WARNING "The source differs from the commit ${commit} of ${origin}: ${modified}.  "
      "The release names it ${named}; its time: ${epoch} (${epoch_origin}).")
  endif()
else()
  set(named ${commit})
  if(ANNOUNCE)
    message(STATUS "The source: commit ${commit}, from ${origin}; "
      "the release's time: ${epoch} (${epoch_origin})")
  endif()
endif()

foreach(pair "OUTPUT;${epoch}" "COMMIT_OUTPUT;${named}")
  list(GET pair 0 var)
  list(GET pair 1 value)
  set(old "")
  if(EXISTS "${${var}}")
    file(READ "${${var}}" old)
  endif()
  if(NOT old STREQUAL "${value}\n")
    file(WRITE "${${var}}" "${value}\n")
  endif()
endforeach()
