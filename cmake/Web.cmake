# The browser build (DF_WEB, emscripten's toolchain: `cmake --preset web`): the game as .wasm + .js with
# its data packed beside them, in a static site folder (build-web/site) with our own page.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "DF_WEB needs emscripten's toolchain: configure with `cmake --preset web`")
endif()

# The header-only libraries come from the host, one folder each: /usr/include itself must never reach
# the wasm build, or the host's C library headers would shadow emscripten's.
set(DF_HOST_INCLUDE ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${DF_HOST_INCLUDE})
foreach(dir nlohmann glm)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "the web build needs /usr/include/${dir} (./run installs it)")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${DF_HOST_INCLUDE}/${dir} SYMBOLIC)
endforeach()
add_library(df_host_headers INTERFACE)
target_include_directories(df_host_headers SYSTEM INTERFACE ${DF_HOST_INCLUDE})
add_library(nlohmann_json::nlohmann_json ALIAS df_host_headers)
add_library(glm::glm ALIAS df_host_headers)
# The page runs on one thread: no SharedArrayBuffer (which would need special headers from every host).
add_library(Threads::Threads INTERFACE IMPORTED)

# The game throws and catches (bad data files, parse errors): emscripten turns that off by default.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
add_compile_definitions(DF_WEB=1)
