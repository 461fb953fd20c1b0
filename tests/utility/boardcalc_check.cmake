# Runs boardcalc and compares its output byte for byte with EXPECTED (kept in
# memory: the check writes no file). ARGS (separated by "|") are the boxes
# typed; without them, the worked example: the mirror stands 1 m before a wall
# facing south, the spot at the foot of its perpendicular: its normal bisects
# the sun and the wall's inward perpendicular, which vector optics puts at a
# declination of 168.003 and an elevation of 54.68 degrees.
if(DEFINED ARGS)
    string(REPLACE "|" ";" args "${ARGS}")
else()
    set(args MDIForm1.txtLAT=45 MDIForm1.txtLON=-9 MDIForm1.TxtFuso=-1 txtDay=21 txtMonth=6
             txtYear=2024 txtHH=12 txtMM=0 txtSS=0 txtAngle=0 ckDst=0
             MDIForm1.TxtStilo=1 MDIForm1.txtDecl=0 MDIForm1.Text_x=0 MDIForm1.Text_z=0)
endif()
execute_process(COMMAND ${TOOL} ${args} OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "boardcalc failed: ${rc}")
endif()
file(READ ${EXPECTED} want)
if(NOT out STREQUAL want)
    message(FATAL_ERROR "boardcalc output differs from ${EXPECTED}:\n${out}")
endif()
