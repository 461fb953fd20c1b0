# "save:FILE" and "load:FILE" go through File > Save and File > Load. A
# vertical project with day-light curves and "Zodiac" ticked, loaded in
# another session while the diagram is shown and run again as a vertical dial,
# draws none of the curves the tick leaves out: the load's tick holds.
cmake_policy(SET CMP0007 NEW)
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
execute_process(COMMAND ${TOOL} txtLAT=45 +Ck_DayLightCurves +ckZodiaco save:${DIR}/curves.sun
                ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 1800)
if(NOT rc STREQUAL "0" OR err MATCHES "message: " OR NOT EXISTS ${DIR}/curves.sun)
    message(FATAL_ERROR "save step: exit ${rc}, expected the project written and no message:\n${err}")
endif()
execute_process(COMMAND ${TOOL} mnu:mnuDia load:${DIR}/curves.sun mnu:mnuVertSph click:cmdRun dxf:${DIR}/loaded.dxf
                ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 1800)
# (The export may say that a line reaches past the drawing area.)
if(NOT rc STREQUAL "0" OR err MATCHES "message: File non riconosciuto" OR err MATCHES "question: ")
    message(FATAL_ERROR "load step: exit ${rc}, expected 0 and the file loaded:\n${err}")
endif()
# The layer names follow the group code 8 of each entity.
file(READ ${DIR}/loaded.dxf dxf)
if(NOT dxf MATCHES "\n *8 *\r?\n-23\\.445")
    message(FATAL_ERROR "the loaded project's Run drew no solstice curve")
endif()
if(dxf MATCHES "\n *8 *\r?\n-?(11\\.47|20\\.15)")
    message(FATAL_ERROR "the loaded project's Run drew curves its ticked Zodiac leaves out")
endif()
# A load the script cannot name a file for fails the script, with a line saying so.
execute_process(COMMAND ${TOOL} load: ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 1800)
if(rc STREQUAL "0" OR NOT err MATCHES "no file for load")
    message(FATAL_ERROR "load without a file: exit ${rc}, expected a failure:\n${err}")
endif()
file(REMOVE_RECURSE ${DIR})
