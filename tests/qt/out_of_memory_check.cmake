# The real program under an address-space limit a little above what it holds
# once started: a dense Run runs out of memory, is undone and says so in one
# message (shown by the box made ready at start-up, with the room the program
# kept back), the program goes on, the title line shows what it showed before,
# and the next Run draws what it draws without a limit and sets its title.
cmake_policy(SET CMP0007 NEW)
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
# First a dial whose title differs from the vertical dial's: the diagram.
set(diagram mnu:mnuDia click:cmdRun title mnu:mnuVertSph)
set(dense +ck_Italiche +ck_babiloniche +ckTemp +ck_Equinoziale +Ck_DayLightCurves TxtHour=60 click:cmdRun title)
set(plain TxtHour=1 -ck_Italiche -ck_babiloniche -ckTemp -ck_Equinoziale -Ck_DayLightCurves click:cmdRun title)
execute_process(COMMAND ${TOOL} ${diagram} ${plain} text:${DIR}/alone.txt
                WORKING_DIRECTORY ${DIR} ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 1800)
if(NOT rc STREQUAL "0")
    message(FATAL_ERROR "Runs without a limit: exit ${rc}\n${err}")
endif()
string(REGEX MATCHALL "title: [^\n]*" titles "${err}")
list(LENGTH titles count)
list(GET titles 0 diagramTitle)
list(GET titles 1 verticalTitle)
if(NOT count EQUAL 2 OR diagramTitle STREQUAL verticalTitle OR diagramTitle STREQUAL "title: ")
    message(FATAL_ERROR "expected the diagram's title, then the vertical dial's, got:\n${err}")
endif()

execute_process(COMMAND ${TOOL} ${diagram} limit:+2000 ${dense} ${plain} text:${DIR}/after.txt
                WORKING_DIRECTORY ${DIR} ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 1800)
if(NOT rc STREQUAL "0")
    message(FATAL_ERROR "out of memory: exit ${rc}, expected 0 (the program goes on)\n${err}")
endif()
if(NOT err MATCHES "limit: [0-9]+ KiB\n")
    message(FATAL_ERROR "the limit was not set:\n${err}")
endif()
string(REGEX MATCHALL "message: [^\n]*" shown "${err}")
if(NOT shown STREQUAL "message: The action was abandoned: there is not enough memory for it.")
    message(FATAL_ERROR "expected one message saying the action was abandoned, got:\n${err}")
endif()
string(REGEX MATCHALL "title: [^\n]*" titles "${err}")
if(NOT titles STREQUAL "${diagramTitle};${diagramTitle};${verticalTitle}")
    message(FATAL_ERROR "title line: expected the diagram's before and after the abandoned Run, then the "
                        "vertical dial's, got:\n${titles}")
endif()
file(READ ${DIR}/alone.txt alone)
file(READ ${DIR}/after.txt after)
if(alone STREQUAL "" OR NOT after STREQUAL alone)
    message(FATAL_ERROR "the Run after the abandoned one drew\n${after}\ninstead of\n${alone}")
endif()
