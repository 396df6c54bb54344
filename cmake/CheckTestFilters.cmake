# Fails unless scripts/run-tests.sh fails for a filter that matches no test
# and passes for one that matches: run on a scratch suite of one test.
# cmake -DROOT=<project folder> -DWORK=<scratch folder> -P CheckTestFilters.cmake

cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/CTestTestfile.cmake "add_test(scratch.Passes \"${CMAKE_COMMAND}\" -E true)\n"
                                        "set_tests_properties(scratch.Passes PROPERTIES LABELS scratch)\n")
# Each case: the filter, then whether the run must pass.
foreach(case "-R|scratch.Passes|pass" "-L|scratch|pass" "-R|scratch.Typo|fail" "-L|Scratch|fail")
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 option)
    list(GET parts 1 pattern)
    list(GET parts 2 expected)
    execute_process(COMMAND sh ${ROOT}/scripts/run-tests.sh ${WORK} ${option} ${pattern}
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(expected STREQUAL "pass" AND NOT result EQUAL 0)
        message(FATAL_ERROR "The filter ${option} ${pattern} matches a test, yet the run failed:\n${output}")
    endif()
    if(expected STREQUAL "fail" AND result EQUAL 0)
        message(FATAL_ERROR "The filter ${option} ${pattern} matches no test, yet the run passed:\n${output}")
    endif()
endforeach()
message(STATUS "Filters that match nothing fail the run")
