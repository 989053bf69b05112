# The library headers that nearly every source file needs.
set(ORVANE_COMMON_HEADERS
    <algorithm> <any> <array> <bit> <cassert> <chrono> <cmath> <coroutine> <cstdint> <cstring> <deque> <filesystem>
    <functional> <map> <memory> <numeric> <optional> <set> <span> <stdexcept> <string> <string_view> <unordered_map>
    <unordered_set> <utility> <variant> <vector>
    <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <tsl/ordered_map.h> <tsl/ordered_set.h>)

# orvane_precompile(<target> [<header>...]): precompiles the common headers, and any others, for a target.
function(orvane_precompile target)
    target_precompile_headers(${target} PRIVATE ${ORVANE_COMMON_HEADERS} ${ARGN})

    # A precompiled header holds the path of its checkout. The seed keeps ccache from handing it to another one, and
    # the checksum lets ccache share all that is compiled with it nonetheless.
    set(header ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}.dir/cmake_pch.hxx)
    string(MD5 checkout ${CMAKE_BINARY_DIR})
    set_source_files_properties(${header}.cxx PROPERTIES COMPILE_FLAGS -frandom-seed=${checkout})
    file(CONFIGURE OUTPUT ${header}.pch.sum CONTENT "${ORVANE_COMMON_HEADERS} ${ARGN}")
endfunction()

# orvane_library(<name> <folder>... [EXCLUDE <folder>...]): a static library of every .cpp file under the folders of
# src/, but for those under the excluded folders.
#
# The files of one folder are compiled together, so that their shared headers are parsed once. File-local names must
# therefore be unique within a folder.
function(orvane_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" EXCLUDE)
    set(units "")
    foreach(top IN LISTS arg_UNPARSED_ARGUMENTS)
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${top}/*.cpp)
        foreach(excluded IN LISTS arg_EXCLUDE)
            list(FILTER sources EXCLUDE REGEX "^${excluded}/")
        endforeach()
        foreach(source IN LISTS sources)
            cmake_path(GET source PARENT_PATH folder)
            string(REPLACE / - unit ${folder})
            list(APPEND units ${unit})
            string(APPEND includes_${unit} "#include \"${source}\"\n")
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES units)

    file(CONFIGURE OUTPUT Empty.cpp CONTENT "")
    add_library(${name} STATIC ${CMAKE_CURRENT_BINARY_DIR}/Empty.cpp)
    foreach(unit IN LISTS units)
        file(CONFIGURE OUTPUT units/${unit}.cpp CONTENT "${includes_${unit}}")
        target_sources(${name} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/units/${unit}.cpp)
    endforeach()
    orvane_precompile(${name})
endfunction()
