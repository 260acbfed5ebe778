# Brings a translation file up to date with the sources, or checks it.
#
# lupdate reads the texts marked in the sources into a copy of the file; the
# copy then keeps only the contexts this file translates: the form's own
# texts are written in Chinese (the contexts in CHINESE_CONTEXTS), every
# other text in English, so titrelle_en.ts holds the Chinese contexts and
# titrelle_zh.ts the English ones (any other language holds both).
#   MODE update: the copy replaces the file when it differs.
#   MODE check:  fails when the copy holds a text without a translation (a
#                new text, or one nobody translated), listing them.
#
# cmake -DMODE=update|check -DLUPDATE=<lupdate> -DTS_FILE=<.ts> -DSOURCE_DIR=<top>
#       -DWORK_DIR=<dir> -DOPTIONS=<lupdate options, |-separated>
#       -DCHINESE_CONTEXTS=<names, |-separated> -P Translations.cmake
cmake_policy(VERSION 3.25)

string(REPLACE "|" ";" Options "${OPTIONS}")
string(REPLACE "|" ";" ChineseContexts "${CHINESE_CONTEXTS}")
file(GLOB Sources ${SOURCE_DIR}/workbench/*.cpp ${SOURCE_DIR}/assay/*.cpp ${SOURCE_DIR}/report/*.cpp
     ${SOURCE_DIR}/desktop/*.cpp ${SOURCE_DIR}/cli/*.cpp)
get_filename_component(Name "${TS_FILE}" NAME)
get_filename_component(Stem "${TS_FILE}" NAME_WE)
string(REGEX REPLACE "^titrelle_" "" Language "${Stem}")
if(Language STREQUAL "zh")
  set(SourceLanguage en)
  set(Keep English)
elseif(Language STREQUAL "en")
  set(SourceLanguage zh_CN)
  set(Keep Chinese)
else()
  set(SourceLanguage en)
  set(Keep All)
endif()

set(Copy "${WORK_DIR}/${MODE}_${Name}")
if(EXISTS "${TS_FILE}")
  configure_file("${TS_FILE}" "${Copy}" COPYONLY)
else()
  file(REMOVE "${Copy}")
endif()
execute_process(COMMAND "${LUPDATE}" ${Options} -source-language ${SourceLanguage} -target-language ${Language}
                        ${Sources} -ts "${Copy}"
  RESULT_VARIABLE Result OUTPUT_QUIET ERROR_VARIABLE Errors)
if(NOT Result EQUAL 0)
  message(FATAL_ERROR "lupdate failed: ${Errors}")
endif()

# The copy without the contexts whose texts are written in this language.
file(READ "${Copy}" Text)
set(Kept "")
while(TRUE)
  string(FIND "${Text}" "<context>" Open)
  if(Open EQUAL -1)
    string(APPEND Kept "${Text}")
    break()
  endif()
  string(SUBSTRING "${Text}" 0 ${Open} Before)
  string(APPEND Kept "${Before}")
  string(SUBSTRING "${Text}" ${Open} -1 Text)
  string(FIND "${Text}" "</context>" Close)
  math(EXPR End "${Close} + 11")  # "</context>" and its line end
  string(SUBSTRING "${Text}" 0 ${End} Context)
  string(SUBSTRING "${Text}" ${End} -1 Text)
  string(REGEX MATCH "<name>([^<]*)</name>" Unused "${Context}")
  list(FIND ChineseContexts "${CMAKE_MATCH_1}" ChineseAt)
  if(Keep STREQUAL "All" OR (Keep STREQUAL "Chinese" AND NOT ChineseAt EQUAL -1)
     OR (Keep STREQUAL "English" AND ChineseAt EQUAL -1))
    string(APPEND Kept "${Context}")
  endif()
endwhile()
file(WRITE "${Copy}" "${Kept}")

if(MODE STREQUAL "update")
  file(COPY_FILE "${Copy}" "${TS_FILE}" ONLY_IF_DIFFERENT)
  message(STATUS "${Name} is up to date with the sources")
  return()
endif()

string(REGEX MATCHALL "<source>[^<]*(<byte[^>]*>[^<]*)*</source>[ \n]*<translation type=\"unfinished\">"
  Unfinished "${Kept}")
string(REGEX MATCHALL "<translation></translation>" Empty "${Kept}")
list(LENGTH Unfinished UnfinishedCount)
list(LENGTH Empty EmptyCount)
if(UnfinishedCount GREATER 0 OR EmptyCount GREATER 0)
  string(REPLACE "<translation type=\"unfinished\">" "" Unfinished "${Unfinished}")
  message(FATAL_ERROR "${Name}: ${UnfinishedCount} text(s) without a translation, ${EmptyCount} empty:\n${Unfinished}\n"
    "Run the update_translations target and translate them.")
endif()
message(STATUS "${Name}: every text has a translation")
