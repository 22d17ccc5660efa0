# A layer is one static library made of every source under its folder, so adding a file needs no
# CMake edit. An empty layer becomes an interface library.
function(df_layer name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  # A web/ folder is the browser's platform code: only the web build compiles it, from its own list.
  list(FILTER sources EXCLUDE REGEX "/web/[^/]*$")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()
