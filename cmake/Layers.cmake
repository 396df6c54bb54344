# Engine layers: one static library per folder of src/, each linking only the
# layers below it. A layer's headers are reachable as "<folder>/..." only from
# that layer and the layers above it, so an include that climbs a layer does
# not compile. QUARNEL_LAYER_RULES keeps, per layer, the folders it may include,
# for the include check run by the tests.

set(QUARNEL_LAYER_RULES "")

# Precompiled once per layer (each unit still includes what it uses).
set(QUARNEL_LAYER_COMMON_HEADERS <algorithm> <cmath> <cstdint> <cstring> <functional> <map> <memory> <string> <vector>)
set(QUARNEL_GAME_COMMON_HEADERS <core/zEventHandlerT.h> <core/zEventUpdate.h> <world2D/zWorld2Layer.h>
    <world2D/zRigidBody2.h> <gla/cGlaSet.h>)

# The target of a layer folder: "Game/Base" is quarnel_Game_Base.
function(quarnel_layer_target out folder)
    string(REPLACE "/" "_" name "${folder}")
    set(${out} quarnel_${name} PARENT_SCOPE)
endfunction()

# The item that links a layer: its whole archive, or the layer itself while it
# has no sources.
function(quarnel_layer_link_item out folder)
    quarnel_layer_target(target ${folder})
    get_target_property(kind ${target} TYPE)
    if(kind STREQUAL "STATIC_LIBRARY")
        set(${out} "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>" PARENT_SCOPE)
    else()
        set(${out} ${target} PARENT_SCOPE)
    endif()
endfunction()

# quarnel_layer(<folder> [NO_PCH] [DEPENDS <folders below>...] [LIBRARIES <third-party targets>...])
# NO_PCH: the layer's units are too small to gain from the precompiled headers
# (loading them costs more than it saves).
# A folder may be nested ("Game/Base"); its headers are then "Game/Base/...".
function(quarnel_layer folder)
    cmake_parse_arguments(LAYER "NO_PCH" "" "DEPENDS;LIBRARIES" ${ARGN})
    quarnel_layer_target(target ${folder})
    string(REPLACE "quarnel_" "" target_name "${target}")

    # Reachable folders: this one and everything its dependencies reach.
    set(reach ${folder})
    foreach(dep ${LAYER_DEPENDS})
        if(NOT DEFINED QUARNEL_LAYER_REACH_${dep})
            message(FATAL_ERROR "layer ${folder} depends on ${dep}, which is not declared below it")
        endif()
        list(APPEND reach ${QUARNEL_LAYER_REACH_${dep}})
    endforeach()
    list(REMOVE_DUPLICATES reach)
    set(QUARNEL_LAYER_REACH_${folder} ${reach} PARENT_SCOPE)

    # "<folder>/x.h" resolves through a directory that holds only a link to src/<folder>.
    set(include_root ${PROJECT_BINARY_DIR}/layers/${target_name})
    get_filename_component(link_parent ${include_root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${link_parent})
    if(NOT EXISTS ${include_root}/${folder})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${include_root}/${folder} SYMBOLIC)
    endif()

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
    # Class registrars live in units nothing else refers to: whatever links a
    # layer links the whole archive of every layer below it.
    set(dep_targets "")
    foreach(dep ${LAYER_DEPENDS})
        quarnel_layer_link_item(item ${dep})
        list(APPEND dep_targets ${item})
    endforeach()
    if(sources)
        add_library(${target} STATIC ${sources})
        target_include_directories(${target} PUBLIC ${include_root})
        target_link_libraries(${target} PUBLIC ${dep_targets} ${LAYER_LIBRARIES})
        # The standard headers nearly every unit reads, compiled once a layer;
        # the game's layers add the engine headers most of their units read.
        if(NOT LAYER_NO_PCH)
            target_precompile_headers(${target} PRIVATE ${QUARNEL_LAYER_COMMON_HEADERS})
        endif()
        if(NOT LAYER_NO_PCH AND folder MATCHES "^Game/")
            target_precompile_headers(${target} PRIVATE ${QUARNEL_GAME_COMMON_HEADERS})
        endif()
        # A layer links with the layers below it alone: a program made of it
        # and them (every object file of each) must link.
        add_executable(${target}_links ${PROJECT_SOURCE_DIR}/cmake/LayerLinkCheck.cpp)
        quarnel_layer_link_item(self ${folder})
        target_link_libraries(${target}_links PRIVATE ${self})
        # Never run: only whether it links counts.
        target_link_options(${target}_links PRIVATE -s)
    else()
        # A folder without sources yet: its place in the stack is kept.
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${include_root})
        target_link_libraries(${target} INTERFACE ${dep_targets} ${LAYER_LIBRARIES})
    endif()

    string(REPLACE ";" "," reach_text "${reach}")
    set(QUARNEL_LAYER_RULES ${QUARNEL_LAYER_RULES} "${folder}:${reach_text}" PARENT_SCOPE)
endfunction()
