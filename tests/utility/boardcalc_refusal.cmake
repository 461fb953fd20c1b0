# Runs boardcalc with ARGS (separated by "|") and checks that Calculate refused:
# exit status 1, no report, and the refusal message EXPECTED on the error output.
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND ${TOOL} ${args} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 1)
    message(FATAL_ERROR "boardcalc exit status ${rc}, not 1:\n${out}${err}")
endif()
if(NOT out STREQUAL "")
    message(FATAL_ERROR "boardcalc printed a report for a refused calculation:\n${out}")
endif()
if(NOT err STREQUAL "boardcalc: ${EXPECTED}\n")
    message(FATAL_ERROR "boardcalc error output differs:\n${err}")
endif()
