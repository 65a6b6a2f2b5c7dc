# The time that the release writes wherever it must write one (the program's
# PE header, the zip's entries), as seconds since 1970, and the name that the
# release gives its source (in its read-me and the program's version
# information).
#
# The time is SOURCE_DATE_EPOCH when it is set, otherwise the commit's; the
# commit is the one that the source directory has checked out, otherwise the
# one that git archive wrote into archived-commit.txt.  Where there is neither
# (a copy of the source without its git data, or a checkout where there is no
# git to read it), the time is a fixed date and the name "unknown".
#
# The name is the commit's id where the files are the commit's, and
# "<id>-modified" where they differ from it.  Both forms are told the same
# way: the files of the work tree are hashed, and the hash compared with the
# id of the commit's tree (git's tree id, of every file's name and content).
# git hashes them as it would add them, in a repository of its own under the
# build directory, so that what .gitignore names does not count and the
# checkout's own index, with its flags (assume-unchanged, skip-worktree),
# counts for nothing; without git, tree-id.py hashes every file.  Executable
# bits do not count, since no byte of the release depends on them: each file
# is hashed with the bit that the commit gives it (in a checkout, from the
# commit's tree; in an archive, which may have lost them, a file has it when
# it starts with "#!"), and where the files' own bits differ, that is said
# on a line of its own.  Never part of the source: the build directory,
# wherever it is (unless it is the source directory itself), and every other
# directory below the source that holds a CMakeCache.txt, a build tree too.
# Where neither git nor PYTHON is there to hash an archive, or the hashing
# fails, the build cannot tell, and names the source "<id>-unverified".
#
# Writes OUTPUT (the time) and COMMIT_OUTPUT (the name), each only when it
# changes, so that what depends on them is made again only then.  With
# ANNOUNCE, as at configure time, and whenever the name changes, it says what
# it found, and where it falls back to the fixed date, how to set the time
# instead.
#   cmake -DSOURCE_DIR=dir -DBINARY_DIR=dir -DOUTPUT=file -DCOMMIT_OUTPUT=file
#     [-DGIT=git] [-DPYTHON=python3] [-DANNOUNCE=ON] -P source-date-epoch.cmake

cmake_policy(VERSION 3.25)

set(fixed_date 1767225600) # 2026-01-01 00:00:00 UTC
file(REAL_PATH "${SOURCE_DIR}" source)
file(REAL_PATH "${BINARY_DIR}" build)
set(state "${build}/source-tree")
set(modified "")
set(unverified "")

# The commit, its time and its tree's id from the checkout, when the source
# is one of its own: an archive unpacked inside some other repository must
# not take that repository's commit.  The build runs the source's own scripts
# anyway, so a checkout owned by another user is read as one's own
# (safe.directory).
set(commit "")
set(git_source "${GIT}" -c "safe.directory=${source}" -C "${source}")
if(GIT)
  execute_process(COMMAND ${git_source} rev-parse --show-toplevel
    OUTPUT_VARIABLE top ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
  if(rc EQUAL 0 AND top)
    file(REAL_PATH "${top}" top)
  endif()
  if(rc EQUAL 0 AND top STREQUAL source)
    execute_process(COMMAND ${git_source} log -1 "--format=%ct %H %T"
      OUTPUT_VARIABLE found ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
    execute_process(COMMAND ${git_source} rev-parse --path-format=absolute --git-common-dir
      OUTPUT_VARIABLE objects ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(rc EQUAL 0 AND found MATCHES "^([0-9]+) ([0-9a-f]+) ([0-9a-f]+)$" AND objects)
      set(commit_time ${CMAKE_MATCH_1})
      set(commit ${CMAKE_MATCH_2})
      set(tree ${CMAKE_MATCH_3})
      set(objects "${objects}/objects")
      set(origin "the git checkout")
    endif()
  endif()
endif()

# Otherwise the commit that git archive wrote, with its tree's id.
# archived-commit.txt is hashed as the commit holds it, with the pattern that
# git archive filled in.
set(archived "${source}/cmake/archived-commit.txt")
set(replaced "")
if(NOT commit AND EXISTS "${archived}")
  file(STRINGS "${archived}" found REGEX "^[0-9]+ [0-9a-f]+ [0-9a-f]+$" LIMIT_COUNT 1)
  if(found MATCHES "^([0-9]+) ([0-9a-f]+) ([0-9a-f]+)$")
    set(commit_time ${CMAKE_MATCH_1})
    set(commit ${CMAKE_MATCH_2})
    set(tree ${CMAKE_MATCH_3})
    set(objects "")
    set(origin "the source archive made by git archive")
    set(replaced "${state}/archived-commit.txt")
    file(READ "${archived}" content)
    string(REPLACE "${found}" "$Format:%ct %H %T$" content "${content}")
    file(WRITE "${replaced}" "${content}")
  endif()
endif()
set(checkout_without_git FALSE)
if(NOT commit AND NOT GIT AND EXISTS "${source}/.git")
  set(checkout_without_git TRUE)
endif()

# The build trees below the source, as paths relative to it: here the build
# directory; the others, each a directory that holds a CMakeCache.txt, are
# found by git below (among what .gitignore and the build directory leave
# in) or by tree-id.py.
set(build_trees "")
cmake_path(IS_PREFIX source "${build}" NORMALIZE build_inside)
if(build_inside AND NOT build STREQUAL source)
  file(RELATIVE_PATH build_path "${source}" "${build}")
  list(APPEND build_trees "${build_path}")
endif()

# git in a repository of its own, kept between builds so that git hashes again
# only the files whose times or sizes changed; no configuration of the user's
# or the system's (core.autocrlf, excludes) enters the hash, and none of the
# environment's git variables send it elsewhere.
set(git_tree ${CMAKE_COMMAND} -E env --unset=GIT_INDEX_FILE --unset=GIT_OBJECT_DIRECTORY
  --unset=GIT_ALTERNATE_OBJECT_DIRECTORIES --unset=GIT_CONFIG_PARAMETERS --unset=GIT_CONFIG_COUNT
  "GIT_DIR=${state}/git" "GIT_WORK_TREE=${source}" GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null
  "${GIT}" -c core.autocrlf=false -c core.excludesFile=/dev/null -c core.quotePath=false)

# diskmeter_hash_with_git(): the tree id of the work tree's files with the
# commit's executable bits into "hashed", the files whose own bits differ into
# "bits", and what failed into "error".
function(diskmeter_hash_with_git)
  macro(git_tree_step)
    if(rc EQUAL 0)
      execute_process(COMMAND ${git_tree} ${ARGN} WORKING_DIRECTORY "${source}"
        OUTPUT_VARIABLE out ERROR_VARIABLE error OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
    endif()
  endmacro()
  set(rc 0)
  set(out "")
  set(error "")
  if(NOT EXISTS "${state}/git/HEAD")
    file(MAKE_DIRECTORY "${state}")
    git_tree_step(init -q)
  endif()
  # In a checkout, the commit's objects are read where the checkout keeps
  # them; new ones are written here only.
  if(objects)
    file(WRITE "${state}/git/objects/info/alternates" "${objects}\n")
  else()
    file(REMOVE "${state}/git/objects/info/alternates")
  endif()
  # What is left out, as exclude patterns: each build tree anchored at the
  # top, its characters that patterns give a meaning to escaped.
  set(patterns "")
  foreach(path IN LISTS build_trees)
    string(REGEX REPLACE "([][\\\\*?!# ])" "\\\\\\1" path "${path}")
    string(APPEND patterns "/${path}/\n")
  endforeach()
  file(WRITE "${state}/git/info/exclude" "${patterns}")
  git_tree_step(ls-files --others --exclude-standard -- ":(glob)*/**/CMakeCache.txt")
  if(out)
    string(REPLACE "\n" ";" caches "${out}")
    foreach(cache IN LISTS caches)
      get_filename_component(path "${cache}" DIRECTORY)
      string(REGEX REPLACE "([][\\\\*?!# ])" "\\\\\\1" path "${path}")
      string(APPEND patterns "/${path}/\n")
    endforeach()
    file(WRITE "${state}/git/info/exclude" "${patterns}")
  endif()
  if(tree AND objects)
    # The commit's files with their bits, the stat data of those unchanged
    # since the last build kept.
    git_tree_step(read-tree --reset ${tree})
  endif()
  # Without core.fileMode, a file that the index holds keeps the index's bit
  # and a new one has none.
  git_tree_step(-c core.fileMode=false add -A)
  if(rc EQUAL 0 AND replaced)
    git_tree_step(hash-object -w "${replaced}")
    git_tree_step(update-index --cacheinfo "100644,${out},cmake/archived-commit.txt")
  endif()
  if(rc EQUAL 0 AND NOT objects)
    # An archive carries no bits that can be trusted: a file has the bit
    # where it starts with "#!".
    git_tree_step(ls-files -s)
    string(REPLACE "\n" ";" entries "${out}")
    set(plus "")
    set(minus "")
    foreach(entry IN LISTS entries)
      if(entry MATCHES "^(100644|100755) [0-9a-f]+ 0\t([^\"].*)$")
        set(mode ${CMAKE_MATCH_1})
        set(path "${CMAKE_MATCH_2}")
        file(READ "${source}/${path}" head LIMIT 2 HEX)
        if(head STREQUAL "2321" AND mode STREQUAL "100644")
          list(APPEND plus "${path}")
        elseif(NOT head STREQUAL "2321" AND mode STREQUAL "100755")
          list(APPEND minus "${path}")
        endif()
      endif()
    endforeach()
    if(plus)
      git_tree_step(update-index --chmod=+x -- ${plus})
    endif()
    if(minus)
      git_tree_step(update-index --chmod=-x -- ${minus})
    endif()
  endif()
  git_tree_step(write-tree)
  set(hashed "${out}")
  git_tree_step(-c core.fileMode=true diff-files --summary)
  set(bits "")
  if(rc EQUAL 0 AND out)
    string(REGEX MATCHALL " mode change [0-7]+ => [0-7]+ [^\n]*" changes "${out}")
    foreach(change IN LISTS changes)
      string(REGEX REPLACE "^ mode change [0-7]+ => [0-7]+ " "" change "${change}")
      list(APPEND bits "${change}")
    endforeach()
  endif()
  if(NOT rc EQUAL 0)
    set(hashed "")
  endif()
  string(STRIP "${error}" error)
  set(hashed "${hashed}" PARENT_SCOPE)
  set(bits "${bits}" PARENT_SCOPE)
  set(error "${error}" PARENT_SCOPE)
endfunction()

if(commit)
  set(hashed "")
  set(bits "")
  set(error "")
  if(GIT)
    diskmeter_hash_with_git()
    set(hasher "git")
  elseif(PYTHON)
    set(replace "")
    if(replaced)
      set(replace --replace "cmake/archived-commit.txt=${replaced}")
    endif()
    set(exclude "")
    foreach(path IN LISTS build_trees)
      list(APPEND exclude --exclude "${source}/${path}")
    endforeach()
    execute_process(COMMAND "${PYTHON}" "${CMAKE_CURRENT_LIST_DIR}/tree-id.py" "${source}"
        ${exclude} ${replace}
      OUTPUT_VARIABLE out ERROR_VARIABLE error OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
    string(REPLACE "\n" ";" out "${out}")
    list(POP_FRONT out hashed)
    set(bits "${out}")
    if(NOT rc EQUAL 0)
      set(hashed "")
    endif()
    set(hasher "tree-id.py (without git, so that what .gitignore names counts too)")
  else()
    set(error "neither git nor Python 3 is there to hash its files")
  endif()
  if(NOT hashed MATCHES "^[0-9a-f]+$")
    string(STRIP "${error}" error)
    set(unverified "the build cannot tell whether its files are the commit's: ${error}")
  elseif(NOT hashed STREQUAL tree)
    string(CONCAT modified "its files, as ${hasher} hashes them, have the tree id ${hashed}, "
      "not the commit's ${tree}: a file was changed, added or deleted")
    if(GIT AND objects)
      # The checkout has the commit's tree, so the change can be named.
      execute_process(COMMAND ${git_tree} diff-index --cached --name-status ${tree}
        OUTPUT_VARIABLE changes ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
      if(changes)
        string(REGEX REPLACE "\n.*" "" first "${changes}")
        string(REPLACE "\t" " " first "${first}")
        string(FIND "${changes}" "\n" more)
        string(APPEND modified " (${first}")
        if(NOT more EQUAL -1)
          string(APPEND modified " and more")
        endif()
        string(APPEND modified ")")
      endif()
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
elseif(unverified)
  set(named ${commit}-unverified)
elseif(modified)
  set(named ${commit}-modified)
else()
  set(named ${commit})
endif()

# Said at configure time, and at a build that changes the name.
set(old "")
if(EXISTS "${COMMIT_OUTPUT}")
  file(STRINGS "${COMMIT_OUTPUT}" old LIMIT_COUNT 1)
endif()
if(NOT ANNOUNCE AND old AND NOT old STREQUAL named)
  message(STATUS "The source's name changes from ${old} to ${named}")
  set(ANNOUNCE ON)
endif()
if(NOT ANNOUNCE)
elseif(checkout_without_git)
  message(WARNING
    "The source is a git checkout (it holds .git), but CMake finds no git, which the build "
    "needs to read the checkout: which commit it is, its time and whether the files are that "
    "commit's.  So the release names no commit and takes the fixed time ${fixed_date} "
    "(2026-01-01 00:00:00 UTC), or SOURCE_DATE_EPOCH where it is set.  Install git (on Debian: "
    "apt-get install git) and configure again, and the release names the commit and takes "
    "its time.")
elseif(NOT commit AND NOT DEFINED ENV{SOURCE_DATE_EPOCH})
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
elseif(NOT commit)
  message(STATUS "The source names no commit; the release's time: ${epoch} (SOURCE_DATE_EPOCH)")
elseif(unverified OR modified)
  message(WARNING "The source is the commit ${commit} of ${origin}, but ${unverified}${modified}.  "
    "The release names it ${named}; its time: ${epoch} (${epoch_origin}).")
else()
  message(STATUS "The source: commit ${commit}, from ${origin}; "
    "the release's time: ${epoch} (${epoch_origin})")
endif()
if(ANNOUNCE AND bits AND NOT unverified AND NOT modified)
  list(LENGTH bits count)
  list(GET bits 0 first)
  set(more "")
  if(count GREATER 1)
    math(EXPR count "${count} - 1")
    set(more " and ${count} more")
  endif()
  message(STATUS "The executable bits of ${first}${more} differ from the commit's, which the "
    "release's name does not count: no byte of the release depends on them")
endif()

file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT "${epoch}\n" @ONLY)
file(CONFIGURE OUTPUT "${COMMIT_OUTPUT}" CONTENT "${named}\n" @ONLY)
