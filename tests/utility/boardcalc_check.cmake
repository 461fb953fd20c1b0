# Runs boardcalc on the worked example and compares its output byte for byte.
execute_process(COMMAND ${TOOL} MDIForm1.txtLAT=45 MDIForm1.txtLON=-9 MDIForm1.TxtFuso=-1 txtDay=21 txtMonth=6
                        txtYear=2024 txtHH=12 txtMM=0 txtSS=0 txtAngle=0 ckDst=0
                        MDIForm1.TxtStilo=0 MDIForm1.Text_x=0 MDIForm1.Text_z=0
                OUTPUT_FILE ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "boardcalc failed: ${rc}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${EXPECTED} RESULT_VARIABLE diff)
if(NOT diff EQUAL 0)
    message(FATAL_ERROR "boardcalc output differs from ${EXPECTED}")
endif()
file(REMOVE ${OUT})
