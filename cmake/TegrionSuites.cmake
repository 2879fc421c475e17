# Run at build time after a test program is linked: lists its GoogleTest cases and writes a
# ctest file with one test per test suite (the suite's cases run in one process, one suite after
# another in parallel). A process per case spent more on starting Qt and the sanitizers than
# most cases take.
#   cmake -D TEST_EXE=<program> -D OUT=<file> -D TEST_DIR=<working folder> -D TEST_ENV=<a=b|c=d>
#         -D TEST_TIMEOUT=<s> -P TegrionSuites.cmake
# The sanitizers run with their defaults, leak detection included. A skipped case does not mark
# its suite skipped (that would hide a failing case beside it); gtest's output names it.
execute_process(COMMAND "${TEST_EXE}" --gtest_list_tests
  OUTPUT_VARIABLE liste RESULT_VARIABLE rc ERROR_VARIABLE fehler
  TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${TEST_EXE} --gtest_list_tests failed (${rc}): ${fehler}")
endif()
string(REPLACE "\n" ";" zeilen "${liste}")
set(suiten)
set(suite "")
foreach(zeile IN LISTS zeilen)
  if(zeile MATCHES "^([^ #][^ ]*)\\.")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suiten "${suite}")
    set(anzahl_${suite} 0)
  elseif(zeile MATCHES "^  [^ ]" AND NOT suite STREQUAL "")
    math(EXPR anzahl_${suite} "${anzahl_${suite}} + 1")
  endif()
endforeach()
# The environment comes with "|" between its entries, since a ";" would split the command line.
string(REPLACE "|" ";" TEST_ENV "${TEST_ENV}")
set(inhalt "")
foreach(suite IN LISTS suiten)
  # Suites with more cases start first, so that no long suite is left for the end.
  string(APPEND inhalt
    "add_test([=[${suite}]=] [==[${TEST_EXE}]==] [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties([=[${suite}]=] PROPERTIES WORKING_DIRECTORY [==[${TEST_DIR}]==] ENVIRONMENT [==[${TEST_ENV}]==] TIMEOUT ${TEST_TIMEOUT} COST ${anzahl_${suite}})\n")
endforeach()
file(WRITE "${OUT}" "${inhalt}")
