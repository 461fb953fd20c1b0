# Helpers shared by every target of the project.

# Core targets: plain C++20, no Qt, exact floating point (the design compares
# results for equality, so no contraction into FMA and never fast-math).
function(tolv_core_library name)
    add_library(${name} STATIC ${ARGN})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_compile_options(${name} PRIVATE -ffp-contract=off -fno-fast-math)
    tolv_warnings(${name})
endfunction()

function(tolv_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(TOLV_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# One GoogleTest binary per test folder.
function(tolv_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
    # Shared test helpers: tests/support/...
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_options(${name} PRIVATE -ffp-contract=off)
    target_compile_definitions(${name} PRIVATE TOLV_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
                                               TOLV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    tolv_warnings(${name})
    # Both bounds only end a hang: a busy machine makes every test many times slower.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 600
                         PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 10800)
endfunction()
