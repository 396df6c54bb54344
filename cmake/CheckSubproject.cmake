# Fails unless the engine configures as a subproject of another project, with
# every layer a library of the engine's own sources.
# cmake -DENGINE=<engine folder> -DWORK=<scratch folder> -DLAYERS="core|os|..." -P CheckSubproject.cmake

cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" layers "${LAYERS}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/outer)
file(WRITE ${WORK}/outer/CMakeLists.txt "
cmake_minimum_required(VERSION 3.25)
project(Outer C CXX)
set(QUARNEL_TESTS OFF CACHE BOOL \"\" FORCE)
add_subdirectory(\"${ENGINE}\" quarnel)
foreach(folder ${layers})
    string(REPLACE \"/\" \"_\" name \"\${folder}\")
    get_target_property(kind quarnel_\${name} TYPE)
    get_target_property(sources quarnel_\${name} SOURCES)
    if(NOT kind STREQUAL \"STATIC_LIBRARY\" OR NOT sources)
        message(FATAL_ERROR \"layer \${folder} has no sources in the subproject\")
    endif()
    list(GET sources 0 first)
    if(NOT first MATCHES \"^${ENGINE}/src/\")
        message(FATAL_ERROR \"layer \${folder} builds \${first}\")
    endif()
endforeach()
")
execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK}/outer -B ${WORK}/build
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "The engine does not configure as a subproject:\n${output}")
endif()
list(LENGTH layers count)
message(STATUS "${count} layers build from the engine's sources as a subproject")
