# velmora_library(name dir deps...): a library of every source under dir (static, or shared in the test build,
# where two dozen test programs would otherwise each carry their own copy of the whole game).
# A folder with no sources yet becomes an interface library, so the graph stays whole.
function(velmora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

function(velmora_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(sources)
    add_library(${name} ${VELMORA_LIBRARY_TYPE} ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
    velmora_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()
