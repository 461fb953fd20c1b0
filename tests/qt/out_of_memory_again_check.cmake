# The real program under an address-space limit a little above what it holds
# once started, each case in a folder of its own:
#   twice   dense Runs and Data, again and again, run out of memory more than
#           once: each is undone and said once, the program goes on, and
#           once memory is to be had again a Run draws what it draws without
#           a limit;
#   pdf     printing a dense drawing over a PDF file printed before runs out
#           of memory: it is abandoned with one message, the old file is kept
#           whole and no temporary is left beside it.
cmake_policy(SET CMP0007 NEW)
set(oom "message: The action was abandoned: there is not enough memory for it.")
set(dense +ck_Italiche +ck_babiloniche +ckTemp +ck_Equinoziale +Ck_DayLightCurves TxtHour=60 click:cmdRun)
set(plain TxtHour=1 -ck_Italiche -ck_babiloniche -ckTemp -ck_Equinoziale -Ck_DayLightCurves click:cmdRun)

function(run_script dir out_rc out_err)
    execute_process(COMMAND ${TOOL} ${ARGN} WORKING_DIRECTORY ${dir} ERROR_VARIABLE err RESULT_VARIABLE rc
                    TIMEOUT 1800)
    set(${out_rc} "${rc}" PARENT_SCOPE)
    set(${out_err} "${err}" PARENT_SCOPE)
endfunction()

function(expect_messages err expected what)
    if(NOT err MATCHES "limit: [0-9]+ KiB\n")
        message(FATAL_ERROR "${what}: the limit was not set:\n${err}")
    endif()
    string(REGEX MATCHALL "message: [^\n]*" shown "${err}")
    if(NOT "${shown}" STREQUAL "${expected}")
        message(FATAL_ERROR "${what}: expected the messages\n${expected}\ngot:\n${err}")
    endif()
endfunction()

if(CASE STREQUAL "twice")
    set(dir ${DIR}/twice)
    file(REMOVE_RECURSE ${dir})
    file(MAKE_DIRECTORY ${dir})
    run_script(${dir} rc err ${plain} text:${dir}/alone.txt)
    if(NOT rc STREQUAL "0")
        message(FATAL_ERROR "Run without a limit: exit ${rc}\n${err}")
    endif()
    # Dense Runs and their Data again and again: each time memory runs short.
    # Then, with memory to be had again, a Run draws what it draws without a
    # limit. (Whether a Run would fit in what the shortages left depends on
    # what the toolkit holds by then, which varies with the machine's load.)
    run_script(${dir} rc err limit:+2000 ${dense} click:cmdData ${dense} click:cmdData ${dense} click:cmdData
               limit:none ${plain} text:${dir}/after.txt)
    if(NOT rc STREQUAL "0")
        message(FATAL_ERROR "shortages: exit ${rc}, expected 0 (the program goes on)\n${err}")
    endif()
    string(REGEX MATCHALL "message: [^\n]*" shown "${err}")
    list(LENGTH shown count)
    list(REMOVE_DUPLICATES shown)
    if(count LESS 2 OR NOT "${shown}" STREQUAL "${oom}")
        message(FATAL_ERROR "expected two messages or more, each saying an action was abandoned, got:\n${err}")
    endif()
    file(READ ${dir}/alone.txt alone)
    file(READ ${dir}/after.txt after)
    if(alone STREQUAL "" OR NOT after STREQUAL alone)
        message(FATAL_ERROR "the Run after two abandoned ones drew\n${after}\ninstead of\n${alone}")
    endif()
elseif(CASE STREQUAL "pdf")
    set(dir ${DIR}/pdf)
    file(REMOVE_RECURSE ${dir})
    file(MAKE_DIRECTORY ${dir})
    run_script(${dir} rc err click:cmdRun pdf:${dir}/dial.pdf)
    if(NOT rc STREQUAL "0" OR NOT EXISTS ${dir}/dial.pdf)
        message(FATAL_ERROR "printing without a limit: exit ${rc}\n${err}")
    endif()
    file(SHA256 ${dir}/dial.pdf printed)
    # Printed again over it, asked whether to replace it: Yes.
    run_script(${dir} rc err ${dense} limit:+${PDF_ROOM} answer:yes pdf:${dir}/dial.pdf)
    if(NOT rc STREQUAL "0")
        message(FATAL_ERROR "printing short of memory: exit ${rc}, expected 0\n${err}")
    endif()
    expect_messages("${err}" "${oom}" "printing short of memory")
    file(GLOB left ${dir}/.*.pdf ${dir}/*.pdf)
    if(NOT left STREQUAL "${dir}/dial.pdf")
        message(FATAL_ERROR "printing short of memory left ${left}")
    endif()
    file(SHA256 ${dir}/dial.pdf kept)
    if(NOT kept STREQUAL printed)
        message(FATAL_ERROR "the file printed before was replaced")
    endif()
else()
    message(FATAL_ERROR "unknown case ${CASE}")
endif()
file(REMOVE_RECURSE ${DIR}/${CASE})
