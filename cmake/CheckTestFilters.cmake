# Fails unless scripts/run-tests.sh fails for a filter that matches no test
# and passes for one that matches, and unless -R and -E pick single cases of a
# test program that runs a suite in one process: run on a scratch suite of one
# plain test and a stand-in test program.
# cmake -DROOT=<project folder> -DWORK=<scratch folder> -P CheckTestFilters.cmake

cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# The stand-in program lists two suites as a GoogleTest program does, and
# notes each filter it is run with.
file(WRITE ${WORK}/program.sh [=[
case "$1" in
--gtest_list_tests) printf 'First.\n  A\n  B\nKinds/Second.\n  C/0  # GetParam() = 1\n  C/1  # GetParam() = 2\nAlone.\n  D\n  E\n' ;;
--gtest_filter=*) echo "${1#--gtest_filter=}" >> "$(dirname "$0")/ran.txt" ;;
esac
]=])
file(WRITE ${WORK}/program [=[#!/bin/sh
exec sh "$(dirname "$0")/program.sh" "$@"
]=])
file(CHMOD ${WORK}/program PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(WRITE ${WORK}/CTestTestfile.cmake
    "include(${ROOT}/cmake/TestSelection.cmake)\n"
    "quarnel_case_selected(selected scratch.Passes)\n"
    "if(selected)\n"
    "    add_test(scratch.Passes \"${CMAKE_COMMAND}\" -E true)\n"
    "    set_tests_properties(scratch.Passes PROPERTIES LABELS scratch)\n"
    "endif()\n"
    "set(PROGRAM ${WORK}/program)\n"
    "set(FOLDER fake)\n"
    "set(LIST_FILE ${WORK}/cases.txt)\n"
    "set(WORKDIR ${WORK})\n"
    "set(ISOLATED Alone)\n"
    "set(CASE_TIMEOUT 60)\n"
    "set(QUARNEL_DEFAULT_PROCESS_TIME 60)\n"
    "include(${ROOT}/cmake/TestBatches.cmake)\n")

# Each case: the options, whether the run must pass, and the filters the
# stand-in program must have been run with (sorted, "|" between them).
foreach(case
        "-R scratch.Passes|pass|"
        "-L scratch|pass|"
        "-R scratch.Typo|fail|"
        "-L Scratch|fail|"
        "-L fake|pass|Alone.D|Alone.E|First.*|Kinds/Second.*"
        "-R fake.First.B|pass|First.B"
        "-R fake.Kinds/Second|pass|Kinds/Second.*"
        "-R fake.First -E B$|pass|First.A"
        "-R fake.Alone.E|pass|Alone.E"
        "-R fake.First.Z|fail|"
        "-L fake -E fake|fail|")
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 options)
    list(GET parts 1 expected)
    list(SUBLIST parts 2 -1 filters)
    list(REMOVE_ITEM filters "")
    separate_arguments(options UNIX_COMMAND "${options}")
    file(REMOVE ${WORK}/ran.txt)
    execute_process(COMMAND sh ${ROOT}/scripts/run-tests.sh ${WORK} ${options}
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(expected STREQUAL "pass" AND NOT result EQUAL 0)
        message(FATAL_ERROR "The filter ${options} matches a test, yet the run failed:\n${output}")
    endif()
    if(expected STREQUAL "fail" AND result EQUAL 0)
        message(FATAL_ERROR "The filter ${options} matches no test, yet the run passed:\n${output}")
    endif()
    set(ran "")
    if(EXISTS ${WORK}/ran.txt)
        file(STRINGS ${WORK}/ran.txt ran)
        list(SORT ran)
    endif()
    if(NOT "${ran}" STREQUAL "${filters}")
        message(FATAL_ERROR "The filter ${options} ran the cases '${ran}', not '${filters}':\n${output}")
    endif()
endforeach()
message(STATUS "Filters select cases, and filters that match nothing fail the run")
