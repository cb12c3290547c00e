# kestrelan_layer(<folder> [USES <targets>...] [EXCEPT <regex>])
#
# Makes the folder a library of its name. Its headers are reached through a link in an include directory that holds
# nothing else, so a layer can include only the layers that it uses.
function(kestrelan_layer folder)
    cmake_parse_arguments(PARSE_ARGV 1 layer "" "EXCEPT" "USES")
    string(REPLACE "/" "_" name ${folder})

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    if(layer_EXCEPT)
        list(FILTER sources EXCLUDE REGEX ${layer_EXCEPT})
    endif()

    if(sources)
        add_library(${name} STATIC ${sources})
        set(scope PUBLIC)
    else()
        add_library(${name} INTERFACE)
        set(scope INTERFACE)
    endif()
    target_link_libraries(${name} ${scope} ${layer_USES})

    if(name STREQUAL folder) # A nested folder is reached through its parent's link.
        set(headers ${PROJECT_BINARY_DIR}/include/${name})
        file(MAKE_DIRECTORY ${headers})
        file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${folder} ${headers}/${folder} SYMBOLIC)
        target_include_directories(${name} ${scope} ${headers})
    endif()
endfunction()
