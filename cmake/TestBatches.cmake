# Run by CTest (through TEST_INCLUDE_FILES) when it reads the test folder.
# Registers the cases of one GoogleTest program as one CTest test per suite
# ("<folder>.<Suite>"), each running its suite's cases in one process, so a
# window, a GL context or a loaded pack made by the first case serves the
# rest. Suites in ISOLATED keep one process per case ("<folder>.<Suite>.<Case>").
#
# A case runs when "<folder>.<Suite>.<Case>" is selected (TestSelection.cmake);
# a suite whose cases all fall out is not registered, so a pattern that
# matches nothing leaves no test.
#
# Set by the including file: PROGRAM, FOLDER, LIST_FILE, WORKDIR, ISOLATED
# (a list of suite names), CASE_TIMEOUT (seconds a process may take, plus a
# minute a case), QUARNEL_DEFAULT_PROCESS_TIME (the CASE_TIMEOUT of most
# programs).

include("${CMAKE_CURRENT_LIST_DIR}/TestSelection.cmake")

# The program's cases, listed again only when the program changed.
if(NOT EXISTS "${LIST_FILE}" OR "${PROGRAM}" IS_NEWER_THAN "${LIST_FILE}")
    execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
                    WORKING_DIRECTORY "${WORKDIR}"
                    OUTPUT_VARIABLE listing RESULT_VARIABLE listed)
    if(NOT listed EQUAL 0)
        message(WARNING "${PROGRAM} could not list its tests (${listed})")
        add_test(${FOLDER}.ListTests "${PROGRAM}" --gtest_list_tests)
        set_tests_properties(${FOLDER}.ListTests PROPERTIES LABELS ${FOLDER})
        return()
    endif()
    file(WRITE "${LIST_FILE}" "${listing}")
endif()
file(STRINGS "${LIST_FILE}" lines)

# Registers one process for the given cases (full gtest names) of a suite
# of suite_size cases.
function(quarnel_add_batch name suite cases suite_size)
    list(LENGTH cases count)
    if(count EQUAL 0)
        return()
    endif()
    if(count EQUAL suite_size)
        set(filter "${suite}.*")
    else()
        string(REPLACE ";" ":" filter "${cases}")
    endif()
    math(EXPR timeout "${CASE_TIMEOUT} + ${count} * 60")
    add_test("${name}" "${PROGRAM}" "--gtest_filter=${filter}")
    set_tests_properties("${name}" PROPERTIES LABELS "${FOLDER}"
                         WORKING_DIRECTORY "${WORKDIR}" TIMEOUT ${timeout})
    # The programs given a longer process time start first, so that none of
    # them starts last and runs on alone while the other cores wait. The
    # others keep the cost CTest learns from earlier runs.
    if(CASE_TIMEOUT GREATER QUARNEL_DEFAULT_PROCESS_TIME)
        set_tests_properties("${name}" PROPERTIES COST ${timeout})
    endif()
endfunction()

function(quarnel_flush_suite)
    if(suite STREQUAL "")
        return()
    endif()
    list(FIND ISOLATED "${suite}" isolated)
    if(isolated GREATER -1)
        foreach(case ${chosen})
            quarnel_add_batch("${FOLDER}.${case}" "${suite}" "${case}" 0)
        endforeach()
    else()
        quarnel_add_batch("${FOLDER}.${suite}" "${suite}" "${chosen}" ${total})
    endif()
endfunction()

# "Suite." opens a suite; "  Case" (with "  # GetParam() = ..." for
# parameterised cases) is one of its cases.
set(suite "")
set(chosen "")
set(total 0)
foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.")
        quarnel_flush_suite()
        set(suite "${CMAKE_MATCH_1}")
        set(chosen "")
        set(total 0)
    elseif(line MATCHES "^  ([^ ]+)" AND NOT suite STREQUAL "")
        set(case "${suite}.${CMAKE_MATCH_1}")
        math(EXPR total "${total} + 1")
        quarnel_case_selected(selected "${FOLDER}.${case}")
        if(selected)
            list(APPEND chosen "${case}")
        endif()
    endif()
endforeach()
quarnel_flush_suite()
