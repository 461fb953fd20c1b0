# "text:FILE" saves the plot's texts one a line in the order drawn: after Run
# and Data the file holds the report's lines as the user reads them.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
execute_process(COMMAND ${TOOL} txtLAT=45 txtLON=0 TxtFuso=0 click:cmdRun click:cmdData text:${DIR}/texts.txt
                ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 120)
if(NOT rc STREQUAL "0")
    message(FATAL_ERROR "text step: exit ${rc}\n${err}")
endif()
file(STRINGS ${DIR}/texts.txt lines ENCODING UTF-8)
list(FIND lines "DATA:" data)
list(FIND lines "Latitude 45°" latitude)
list(FIND lines "Longitude 0°" longitude)
if(data LESS 0 OR NOT latitude EQUAL data + 1 OR NOT longitude EQUAL data + 2)
    message(FATAL_ERROR "expected the report's lines \"DATA:\", \"Latitude 45°\", \"Longitude 0°\" in order, got:\n${lines}")
endif()
foreach(line IN LISTS lines)
    if(line MATCHES " $")
        message(FATAL_ERROR "a saved line keeps its padding: \"${line}\"")
    endif()
endforeach()
# A file that cannot be written ends the script with a failure and a line saying so.
execute_process(COMMAND ${TOOL} click:cmdRun text:${DIR}/missing/texts.txt
                ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 120)
if(rc STREQUAL "0" OR NOT err MATCHES "cannot write")
    message(FATAL_ERROR "unwritable text file: exit ${rc}, expected a failure:\n${err}")
endif()
file(REMOVE_RECURSE ${DIR})
