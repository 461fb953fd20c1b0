# A picture tool's smoke run: the tool writes its picture (and whatever it
# writes beside it) into a folder of its own under the system's temporary
# folder, removed afterwards, so that two test runs never share a file.
#   tolv_smoke_test(NAME <test> TOOL <target> FILE <picture name> [ARGS ...])
function(tolv_smoke_test)
    cmake_parse_arguments(S "" "NAME;TOOL;FILE" "ARGS" ${ARGN})
    add_test(NAME ${S_NAME}
             COMMAND sh -c "t=\"$0\"; f=\"$1\"; shift; d=$(mktemp -d) || exit 1; \"$t\" \"$d/$f\" \"$@\"; r=$?; rm -rf \"$d\"; exit $r"
                     $<TARGET_FILE:${S_TOOL}> ${S_FILE} ${S_ARGS})
    set_tests_properties(${S_NAME} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
