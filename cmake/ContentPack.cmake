# The demo pack: every source under content/ becomes a file of the resource
# tree <build>/res/... through the content tool QUARNEL_PACK_TOOL. Sources
# are found by their extension, so adding content needs no edit here (see
# content/README.md):
#   NAME.gla    scene source        -> NAME.cgla
#   NAME.img    image recipe        -> NAME (".png", ".pvr", or with "tiles" a multi-sprite definition)
#   NAME.font   font recipe         -> NAME.bin and NAME.png
#   NAME.snd    sound recipe        -> NAME (".ogg")
#   NAME.zdf    data file           -> NAME.zdf, checked and copied
#   NAME.lua    script              -> NAME.lua, copied
#   NAME.pfx    effect file         -> NAME.pfx, copied
#   NAME.png    picture read by image recipes of its folder (no output of its own)
#   NAME.map    layout drawn by image recipes of its folder (no output of its own)
#   NAME.enums  enumeration lists that scene sources include (no output of its own)
# content/aliases.txt gives further names of outputs ("TARGET = SOURCE",
# paths below res/; a folder ends with "/").

set(QUARNEL_CONTENT_DIR ${PROJECT_SOURCE_DIR}/content)
# The folder that holds "res/": the program runs there, the tests load from there.
set(QUARNEL_PACK_DIR ${PROJECT_BINARY_DIR})
set(QUARNEL_RES_DIR ${QUARNEL_PACK_DIR}/res)

find_path(QUARNEL_FONT_DIR DejaVuSans-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH REQUIRED)
find_file(QUARNEL_FONT_LICENCE copyright PATHS /usr/share/doc/fonts-dejavu-core NO_DEFAULT_PATH REQUIRED)

# Aliases: pairs of (target, source) below res/.
set(content_aliases "")
set(alias_file ${QUARNEL_CONTENT_DIR}/aliases.txt)
if(EXISTS ${alias_file})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${alias_file})
    file(STRINGS ${alias_file} alias_lines)
    foreach(line ${alias_lines})
        if(line MATCHES "^[ \t]*(#.*)?$")
            continue()
        endif()
        if(NOT line MATCHES "^[ \t]*([^ \t=]+)[ \t]*=[ \t]*([^ \t=]+)[ \t]*$")
            message(FATAL_ERROR "content/aliases.txt: expected \"TARGET = SOURCE\", found \"${line}\"")
        endif()
        list(APPEND content_aliases "${CMAKE_MATCH_1}=${CMAKE_MATCH_2}")
    endforeach()
endif()

# The names below res/ that an output named relative gets: itself and its aliases.
function(quarnel_content_names out relative)
    set(names ${relative})
    foreach(alias ${content_aliases})
        string(REPLACE "=" ";" pair "${alias}")
        list(GET pair 0 target)
        list(GET pair 1 source)
        if(source MATCHES "/$")
            string(LENGTH "${source}" length)
            string(SUBSTRING "${relative}" 0 ${length} head)
            if(head STREQUAL source)
                string(SUBSTRING "${relative}" ${length} -1 rest)
                list(APPEND names "${target}${rest}")
            endif()
        elseif(relative STREQUAL source)
            list(APPEND names "${target}")
        endif()
    endforeach()
    set(${out} ${names} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE content_sources CONFIGURE_DEPENDS RELATIVE ${QUARNEL_CONTENT_DIR} ${QUARNEL_CONTENT_DIR}/*)
# Scene sources may include any enumeration list, so each rebuilds when one changes.
file(GLOB_RECURSE content_enum_lists CONFIGURE_DEPENDS ${QUARNEL_CONTENT_DIR}/*.enums)
list(SORT content_sources)
set(pack_outputs "")
foreach(relative ${content_sources})
    set(source ${QUARNEL_CONTENT_DIR}/${relative})
    get_filename_component(folder ${relative} DIRECTORY)
    set(depends ${source})
    if(relative STREQUAL "README.md" OR relative STREQUAL "aliases.txt" OR relative MATCHES "\\.(png|map|enums)$")
        continue()
    elseif(relative MATCHES "^(.*)\\.gla$")
        set(kind scene)
        set(output "${CMAKE_MATCH_1}.cgla")
        list(APPEND depends ${content_enum_lists})
    elseif(relative MATCHES "^(.*)\\.img$")
        set(kind image)
        set(output "${CMAKE_MATCH_1}")
        file(GLOB pictures CONFIGURE_DEPENDS ${QUARNEL_CONTENT_DIR}/${folder}/*.png ${QUARNEL_CONTENT_DIR}/${folder}/*.map)
        list(APPEND depends ${pictures})
    elseif(relative MATCHES "^(.*)\\.font$")
        set(kind font)
        set(output "${CMAKE_MATCH_1}")
    elseif(relative MATCHES "^(.*)\\.snd$")
        set(kind sound)
        set(output "${CMAKE_MATCH_1}")
    elseif(relative MATCHES "\\.zdf$")
        set(kind data)
        set(output "${relative}")
    elseif(relative MATCHES "\\.(lua|pfx)$")
        set(kind copy)
        set(output "${relative}")
    else()
        message(FATAL_ERROR "content/${relative}: not a kind of content source (see content/README.md)")
    endif()

    quarnel_content_names(names ${output})
    set(arguments "")
    set(files "")
    foreach(name ${names})
        list(APPEND arguments ${QUARNEL_RES_DIR}/${name})
        if(kind STREQUAL "font")
            list(APPEND files ${QUARNEL_RES_DIR}/${name}.bin ${QUARNEL_RES_DIR}/${name}.png)
        else()
            list(APPEND files ${QUARNEL_RES_DIR}/${name})
        endif()
    endforeach()
    add_custom_command(OUTPUT ${files}
        COMMAND ${QUARNEL_PACK_TOOL} --fonts ${QUARNEL_FONT_DIR} ${kind} ${source} ${arguments}
        DEPENDS ${depends} ${QUARNEL_PACK_TOOL}
        COMMENT "Content: ${relative}"
        VERBATIM)
    list(APPEND pack_outputs ${files})
endforeach()

# The fonts' licence travels with them.
set(font_licence ${QUARNEL_RES_DIR}/fonts/DejaVu-LICENSE.txt)
add_custom_command(OUTPUT ${font_licence}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QUARNEL_RES_DIR}/fonts
    COMMAND ${CMAKE_COMMAND} -E copy ${QUARNEL_FONT_LICENCE} ${font_licence}
    DEPENDS ${QUARNEL_FONT_LICENCE}
    COMMENT "Content: the fonts' licence"
    VERBATIM)
list(APPEND pack_outputs ${font_licence})

add_custom_target(demo_pack ALL DEPENDS ${pack_outputs})
