# Fails when a text the program shows has no translation: lupdate reads the
# sources into a copy of the translation file, and any entry it leaves
# unfinished (a new text, or one nobody translated) is listed.
#
# cmake -DLUPDATE=<lupdate> -DTS_FILE=<.ts> -DSOURCE_DIR=<top> -DWORK_DIR=<dir>
#       -DOPTIONS=<lupdate options, ;-separated> -P CheckTranslations.cmake

file(GLOB Sources ${SOURCE_DIR}/workbench/*.cpp ${SOURCE_DIR}/assay/*.cpp ${SOURCE_DIR}/report/*.cpp
     ${SOURCE_DIR}/desktop/*.cpp ${SOURCE_DIR}/cli/*.cpp)
get_filename_component(Name "${TS_FILE}" NAME)
set(Copy "${WORK_DIR}/check_${Name}")
configure_file("${TS_FILE}" "${Copy}" COPYONLY)
execute_process(COMMAND "${LUPDATE}" ${OPTIONS} ${Sources} -ts "${Copy}"
  RESULT_VARIABLE Result OUTPUT_QUIET ERROR_VARIABLE Errors)
if(NOT Result EQUAL 0)
  message(FATAL_ERROR "lupdate failed: ${Errors}")
endif()

file(READ "${Copy}" Text)
string(REGEX MATCHALL "<source>[^<]*(<byte[^>]*>[^<]*)*</source>[ \n]*<translation type=\"unfinished\">"
  Unfinished "${Text}")
string(REGEX MATCHALL "<translation></translation>" Empty "${Text}")
list(LENGTH Unfinished UnfinishedCount)
list(LENGTH Empty EmptyCount)
if(UnfinishedCount GREATER 0 OR EmptyCount GREATER 0)
  string(REPLACE "<translation type=\"unfinished\">" "" Unfinished "${Unfinished}")
  message(FATAL_ERROR "${Name}: ${UnfinishedCount} text(s) without a translation, ${EmptyCount} empty:\n${Unfinished}\n"
    "Run the update_translations target and translate them.")
endif()
message(STATUS "${Name}: every text has a translation")
