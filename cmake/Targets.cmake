# orvane_library(<name> <folder>...): a static library of every .cpp file under the folders.
#
# The files of one folder are compiled together, so that their shared headers are parsed once. File-local names must
# therefore be unique within a folder.
function(orvane_library name)
    file(CONFIGURE OUTPUT Empty.cpp CONTENT "")
    add_library(${name} STATIC ${CMAKE_CURRENT_BINARY_DIR}/Empty.cpp)
    foreach(folder IN LISTS ARGN)
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${folder}/*.cpp)
        foreach(source IN LISTS sources)
            cmake_path(GET source PARENT_PATH group)
            string(MAKE_C_IDENTIFIER ${group} group)
            set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${group})
        endforeach()
        target_sources(${name} PRIVATE ${sources})
    endforeach()
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP LINKER_LANGUAGE CXX)
    target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/Precompiled.h)
endfunction()
