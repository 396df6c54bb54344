# Test selection by name at CTest time. scripts/run-tests.sh hands ctest's -R
# and -E patterns over in QUARNEL_TEST_REGEX and QUARNEL_TEST_EXCLUDE, since a
# CTest test may run several cases and CTest itself matches only its name.

# True when the selection patterns let the named case (or test) run.
function(quarnel_case_selected out full)
    set(selected TRUE)
    if(NOT "$ENV{QUARNEL_TEST_REGEX}" STREQUAL "" AND NOT full MATCHES "$ENV{QUARNEL_TEST_REGEX}")
        set(selected FALSE)
    endif()
    if(NOT "$ENV{QUARNEL_TEST_EXCLUDE}" STREQUAL "" AND full MATCHES "$ENV{QUARNEL_TEST_EXCLUDE}")
        set(selected FALSE)
    endif()
    set(${out} ${selected} PARENT_SCOPE)
endfunction()
