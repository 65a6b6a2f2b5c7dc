# Configures the template IN into OUT as configure_file(@ONLY) does, at build
# time: @DISKMETER_COMMIT@ becomes the commit that COMMIT_FILE names (see
# source-date-epoch.cmake), other names the values given with -D.  OUT is
# written only when it changes.  With CRLF its lines end in CRLF.
#   cmake -DIN=template -DOUT=file -DCOMMIT_FILE=file [-DCRLF=ON] [-DNAME=value...]
#     -P configure-commit.cmake
file(STRINGS "${COMMIT_FILE}" DISKMETER_COMMIT LIMIT_COUNT 1)
if(CRLF)
  configure_file("${IN}" "${OUT}" @ONLY NEWLINE_STYLE CRLF)
else()
  configure_file("${IN}" "${OUT}" @ONLY)
endif()
